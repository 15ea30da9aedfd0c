#pragma once
// The settings pages as profile steps and back. Each kqtool settings command
// that a page shows is one row of a table: the page, the command, and for
// each of its options (or its argument) the control that shows it, with the
// words kqtool takes for a list's entries. Saving reads the controls into
// steps; loading sets the controls from steps. A saved profile is what
// `kqtool apply` takes, so the desktop program and kqtool share profiles.

#include <QString>
#include <QWidget>
#include <expected>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "profiles/model/profile.h"

namespace kq {

// The steps the controls of `page` (a settings page, known by its object
// name) stand for, in the page's order; none for a page the table does not
// know. A command whose texts are all empty (no SSID, no Bluetooth name) is
// left out: kqtool would refuse it. The MAC address is never saved: it is one
// printer's identity, and a profile is for many printers.
std::vector<ProfileStep> pageSteps(const QWidget& page);

// The object name of the page that shows `step`; empty when no page does
// (self-test, blackmark enable, ...).
std::string pageShowing(const ProfileStep& step);

// The controls the table names on `page`, each by its object name: a list's
// position, "1" or "0" for a check box or radio button, a field's text.
using ControlValues = std::map<std::string, QString>;
ControlValues controlValues(const QWidget& page);

// Sets the controls of `page` from `step` (a step pageShowing() gave `page`
// for): first the command's controls as they were when the page opened
// (`opening`), as kqtool starts from the page's defaults, then the step's
// words. With `apply` false it only checks the words. The error points at
// the word the page cannot show.
std::expected<void, ProfileError> showStep(QWidget& page, const ControlValues& opening,
                                           const ProfileStep& step, bool apply);

}  // namespace kq
