#pragma once
// The Set Printer dialog's pages in tab order: each slot names its tab title,
// the page's object name and how to make the page. The dialog makes every
// page once each time it opens.

#include <span>

#include "catalog/message_id.h"
#include "settings/views/page_context.h"

class QWidget;

namespace kq {

using PageFactory = QWidget* (*)(PageContext context, QWidget* parent);

template <class Page>
QWidget* makePage(PageContext context, QWidget* parent) {
    return new Page(context, parent);
}

struct PageSlot {
    MessageId title;
    const char* objectName;
    // Empty for a page the program supplies itself (PrinterSettingsDialog's hosted
    // pages): the search page needs services that no settings page knows.
    PageFactory make;
};

std::span<const PageSlot> settingsPageTable();

}  // namespace kq
