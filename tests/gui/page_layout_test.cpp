#include <gtest/gtest.h>

#include <QTabWidget>

#include "qt_environment.h"
#include "settings/set_printer_dialog.h"
#include "support/recording_channel.h"
#include "support/recording_notifier.h"

namespace kq {
namespace {

// The dialog keeps its template size, so a page that needs more room than
// its tab gives would be drawn clipped.
TEST(SettingsPageLayout, EveryPageFitsItsTab) {
    test::RecordingChannels channels;
    test::RecordingNotifier notifier;
    CPrinterSetDlg dialog({ConnectionKind::Network, "Ethernet"}, channels, notifier);
    dialog.show();
    auto* tabs = dialog.findChild<QTabWidget*>("tabs");
    ASSERT_NE(tabs, nullptr);
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        QWidget* page = tabs->widget(i);
        const QSize needed = page->minimumSizeHint();
        EXPECT_LE(needed.width(), page->width()) << page->objectName().toStdString();
        EXPECT_LE(needed.height(), page->height()) << page->objectName().toStdString();
    }
}

}  // namespace
}  // namespace kq
