/*
 * Translates between a settings page's controls and profile steps (a command word with arguments
 * and options), driven by one table that names, for each page and command, the control behind each
 * option or argument and how its value is written. pageSteps walks the rows for the page's object
 * name and turns each saved row whose conditions hold into a step. showStep goes the other way: it
 * checks every option and argument against the matching row, then, when apply is true, resets that
 * row's controls to the values controlValues captured and sets them from the step. controlValues
 * and restore share one string form: a combo's index as a number, a button as "1" or "0", a line
 * edit's text, an address in dotted form. pageShowing tells a caller which page a step belongs to
 * before it calls showStep on that page.
 */
#include "shell/page_profile.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <optional>

#include "connection/model/hex_text.h"
#include "settings/model/code_pages.h"
#include "settings/model/option_words.h"
#include "widgets/ip_address_edit.h"

namespace kq {
namespace {

// How a field's control turns into a word and back: wordOf reads by it and setField writes by it.
enum class Kind {
    List,      // a drop-down list: `words` holds kqtool's word for each entry, in list order
    CodePage,  // the code-page list: the value, as 0xNN
    Flag,      // a check box or radio button: "true" when checked, left out otherwise
    NoFlag,    // a check box that a --no-... flag clears: "true" when not checked
    Text,      // a field's text as it stands
    Address,   // an IP address field
    Mac,       // the six MAC fields (macEdit0 ... macEdit5) as XX:XX:XX:XX:XX:XX
};

// One option or argument of a command and the control behind it; with a null option the field's
// value becomes the next positional argument, in table order after the row's fixed words.
struct Field {
    const char* option;   // nullptr: the command's argument
    const char* control;  // the control's object name on the page
    Kind kind;
    // Used only by List fields: combo index i maps to words[i].
    std::vector<std::string_view> words{};
    // The field counts only when the radio button `when` is checked, and
    // when none of `unless` is.
    const char* when = nullptr;
    std::vector<const char*> unless{};
    // The radio button that setting the field checks.
    const char* checks = nullptr;
};

// One command as a page shows it; several rows may share a page, and rows that share a command are
// told apart by their fixed leading words, as the four blackmark rows are.
struct Shape {
    const char* page;
    const char* command;
    std::vector<std::string_view> fixed;  // leading arguments that pick the row (blackmark length)
    std::vector<Field> fields;
    // Fields of which one must hold text for the command to be saved.
    std::vector<const char*> needsText{};
    // False keeps the row out of pageSteps, but showStep still accepts and applies it; the MAC row
    // is the one set false.
    bool saved = true;
    // The command is saved only when this radio button is checked (the
    // page's Set is disabled otherwise); loading checks it.
    const char* when = nullptr;
};

// A command whose one argument is the word of a list's entry.
template <typename T, std::size_t N, std::size_t M>
Shape listCommand(const char* page, const char* command, const char* control, const OptionWords<T, N>& words,
                  const std::array<Choice<T>, M>& list) {
    // The words come in the order the combo lists its entries, so the combo's index picks the
    // word.
    return {page, command, {}, {{nullptr, control, Kind::List, wordsInListOrder(words, list)}}};
}

// The blackmark command with an action that sets one field's millimetres.
Shape blackMarkField(BlackMarkAction action, const char* control) {
    // The action's word is the single fixed argument, so matches tells the length, width and
    // offset rows apart by it; e.g. blackmark with the Length word and 30 matches only the first
    // row, and 30 goes to lengthEdit.
    return {"CBlackMarkTabDlg",
            "blackmark",
            {wordOf(kBlackMarkActionWords, action)},
            {{nullptr, control, Kind::Text}}};
}

// The lists' words are kqtool's, in the order the pages show the entries, so
// a saved profile applies with kqtool as the pages would send.
const std::vector<Shape>& shapes() {
    // Built on first call and kept for the program's life; shapeOf takes the first row whose
    // command and fixed words match, so rows sharing a command need distinct fixed words.
    static const std::vector<Shape> table{
        {"CBaseTabDlg",
         "base",
         {},
         {{"baud", "baudRateCombo", Kind::List, wordsInListOrder(kBaudRateWords, kBaudRates)},
          {"parity", "parityCombo", Kind::List, wordsInListOrder(kParityWords, kParities)},
          {"font", "characterCombo", Kind::List, wordsInListOrder(kFontWords, kFonts)},
          {"density", "densityCombo", Kind::List, wordsInListOrder(kDensityWords, kDensities)},
          {"chars", "charsPerLineCombo", Kind::List, wordsInListOrder(kCharsPerLineWords, kCharsPerLine)},
          {"code-page", "codePageCombo", Kind::CodePage},
          {"no-buzzer", "buzzerCheck", Kind::NoFlag},
          {"no-drawer", "drawerCheck", Kind::NoFlag},
          {"no-cutter", "cutterCheck", Kind::NoFlag},
          {"buzzer-after-print", "buzzerAfterPrintCheck", Kind::Flag},
          {"auto-reprint", "autoReprintCheck", Kind::Flag}}},
        {"CNetTabDlg",
         "ip",
         {},
         {{"ip", "ipAddressEdit", Kind::Address},
          {"mask", "subnetMaskEdit", Kind::Address},
          {"gateway", "gatewayEdit", Kind::Address}},
         {},
         true,
         "ipRadio"},
        {"CNetTabDlg",
         "dhcp",
         {},
         {{nullptr, "dhcpCombo", Kind::List, wordsInListOrder(kDhcpWords, kDhcpChoices)}},
         {},
         true,
         "dhcpRadio"},
        {"CNetTabDlg", "mac", {}, {{nullptr, "macEdit", Kind::Mac}}, {}, false},
        listCommand("CNetTabDlg", "duplex", "duplexCombo", kDuplexWords, kDuplexModes),
        // Without a security choice the page sends WEP with the WEP list's
        // type, so a profile says wep then; --key is the WPA key with --wpa,
        // else the WEP key.
        {"CWifiTabDlg",
         "wifi",
         {},
         {{"ssid", "ssidEdit", Kind::Text},
          {"mode", "modeCombo", Kind::List, wordsInListOrder(kWifiModeWords, kWifiModes)},
          {"open", "openRadio", Kind::Flag},
          {"wpa",
           "wpaTypeCombo",
           Kind::List,
           wordsInListOrder(kWpaTypeWords, kWpaTypes),
           "wpaRadio",
           {},
           "wpaRadio"},
          {"cipher",
           "wpaEncryptionCombo",
           Kind::List,
           wordsInListOrder(kWpaCipherWords, kWpaCiphers),
           "wpaRadio",
           {},
           "wpaRadio"},
          {"wep",
           "wepTypeCombo",
           Kind::List,
           wordsInListOrder(kWepTypeWords, kWepTypes),
           nullptr,
           {"openRadio", "wpaRadio"},
           "wepRadio"},
          {"key", "pskKeyEdit", Kind::Text, {}, "wpaRadio"},
          {"key", "wepKeyEdit", Kind::Text, {}, nullptr, {"openRadio", "wpaRadio"}}},
         {"ssidEdit"}},
        blackMarkField(BlackMarkAction::Length, "lengthEdit"),
        blackMarkField(BlackMarkAction::Width, "widthEdit"),
        blackMarkField(BlackMarkAction::PrintOffset, "printAfterEdit"),
        blackMarkField(BlackMarkAction::CutOffset, "cutAfterEdit"),
        {"CKbtTabDlg",
         "bt-params",
         {},
         {{"baud", "baudRateCombo", Kind::List, wordsInListOrder(kBaudRateWords, kBluetoothBaudRates)},
          {"code-page", "codePageCombo", Kind::CodePage},
          {"density", "densityCombo", Kind::List,
           wordsInListOrder(kBluetoothDensityWords, kBluetoothDensities)},
          {"font", "fontCombo", Kind::List, wordsInListOrder(kBluetoothFontWords, kBluetoothFonts)},
          {"line-end", "lineEndCombo", Kind::List, wordsInListOrder(kLineEndWords, kLineEnds)},
          {"idle-time", "idleTimeEdit", Kind::Text},
          {"off-time", "offTimeEdit", Kind::Text},
          {"max-feed", "maxFeedEdit", Kind::Text},
          {"page-length", "pageLengthEdit", Kind::Text}}},
        {"CKbtTabDlg",
         "bt-name",
         {},
         {{"name", "deviceNameEdit", Kind::Text}, {"pin", "pinEdit", Kind::Text}},
         {"deviceNameEdit", "pinEdit"}},
        {"CKbtTabDlg",
         "bt-model",
         {},
         {{"model", "modelNameEdit", Kind::Text}, {"serial", "serialEdit", Kind::Text}},
         {"modelNameEdit", "serialEdit"}},
        {"CHotTimeDlg", "heat-time", {}, {{nullptr, "heatTimeEdit", Kind::Text}}},
        listCommand("C2DBARDlg", "barcode-2d", "typeCombo", kBarcode2dWords, kBarcode2dChoices),
        {"CSerialDlg",
         "serial-framing",
         {},
         {{"data-bits", "dataBitsCombo", Kind::List, wordsInListOrder(kDataBitsWords, kDataBits)},
          {"parity", "parityCombo", Kind::List, wordsInListOrder(kParityWords, kParities)},
          {"stop-bits", "stopBitsCombo", Kind::List, wordsInListOrder(kStopBitsWords, kStopBits)},
          {"handshake", "handshakeCombo", Kind::List, wordsInListOrder(kHandshakeWords, kHandshakes)}}},
        listCommand("CBig5TabDlg", "emulation", "emulationCombo", kEmulationWords, kEmulations),
        listCommand("CBig5TabDlg", "language", "languageCombo", kCharacterSetWords, kCharacterSets),
        listCommand("CBig5TabDlg", "speed", "speedCombo", kPrintSpeedWords, kPrintSpeeds),
        listCommand("CBig5TabDlg", "barcode-ratio", "barcodeWideCombo", kBarcodeRatioWords, kBarcodeRatios),
        listCommand("CBig5TabDlg", "paper-width", "paperWidthCombo", kPaperWidthWords, kPaperWidths),
        listCommand("CBig5TabDlg", "auto-reprint", "autoReprintCombo", kAutoReprintModeWords,
                    kAutoReprintModes),
        {"COtherDlg", "sequence-number", {}, {{nullptr, "sequenceNumberEdit", Kind::Text}}},
    };
    // The static table is never changed, so the row and Field pointers that shapeOf and showStep
    // hand around stay valid.
    return table;
}

// Searches the page's descendants for a control of this type with this object name; the program
// stops when none is found rather than going on with a null.
template <class Control>
Control& control(const QWidget& page, const char* name) {
    auto* found = page.findChild<Control*>(QString::fromLatin1(name));
    // The table names the pages' own controls; a missing one is a fault of the table.
    if (!found) std::abort();
    return *found;
}

// Shared by reading, capturing and restoring, so all three use the same six object names, part 0
// to part 5.
QString macControl(int part) {
    return QStringLiteral("macEdit%1").arg(part);
}

// The four parts joined by dots; e.g. parts {192, 168, 1, 10} give 192.168.1.10.
std::string dotted(const IpAddressEdit& edit) {
    const auto parts = edit.address();
    return std::to_string(int{parts[0]}) + "." + std::to_string(int{parts[1]}) + "." +
           std::to_string(int{parts[2]}) + "." + std::to_string(int{parts[3]});
}

// The field's value as a word; nullopt when it is left out.
std::optional<std::string> wordOf(const QWidget& page, const Field& field) {
    // A gated field yields nothing while its when button is off or any unless button is on; this
    // is how the WPA and WEP fields drop out when another security choice is checked.
    if (field.when && !control<QAbstractButton>(page, field.when).isChecked()) return std::nullopt;
    for (const char* radio : field.unless)
        if (control<QAbstractButton>(page, radio).isChecked()) return std::nullopt;
    switch (field.kind) {
        case Kind::List: {
            const int index = control<QComboBox>(page, field.control).currentIndex();
            // An unselected combo (index -1), or an index past the table's words, gives no word,
            // so the option is left out of the step.
            if (index < 0 || static_cast<std::size_t>(index) >= field.words.size()) return std::nullopt;
            return std::string{field.words[static_cast<std::size_t>(index)]};
        }
        // The combo's index picks an entry of kCodePages, so the combo's entries must follow that
        // order.
        case Kind::CodePage: {
            const int index = control<QComboBox>(page, field.control).currentIndex();
            if (index < 0 || static_cast<std::size_t>(index) >= kCodePages.size()) return std::nullopt;
            return hexByte(kCodePages[static_cast<std::size_t>(index)].value);
        }
        case Kind::Flag:
            if (!control<QAbstractButton>(page, field.control).isChecked()) return std::nullopt;
            return "true";
        // E.g. an unchecked drawerCheck saves no-drawer true, and a checked one saves nothing.
        case Kind::NoFlag:
            if (control<QAbstractButton>(page, field.control).isChecked()) return std::nullopt;
            return "true";
        case Kind::Text:
            // Empty text still counts as a value and writes an empty word; only needsText can keep
            // the whole command out.
            return control<QLineEdit>(page, field.control).text().toStdString();
        case Kind::Address:
            return dotted(control<IpAddressEdit>(page, field.control));
        case Kind::Mac: {
            std::string mac;
            for (int part = 0; part < 6; ++part) {
                if (part > 0) mac += ':';
                // Each part is taken as typed; no hex check is made here.
                mac += page.findChild<QLineEdit*>(macControl(part))->text().toStdString();
            }
            return mac;
        }
    }
    // Reached only when kind holds a value outside the listed cases.
    return std::nullopt;
}

// True when the row names no needsText fields, else when at least one of them is non-empty; e.g.
// bt-name is saved with only a PIN typed, but not with both fields blank.
bool anyText(const QWidget& page, const Shape& shape) {
    if (shape.needsText.empty()) return true;
    return std::ranges::any_of(
        shape.needsText, [&](const char* name) { return !control<QLineEdit>(page, name).text().isEmpty(); });
}

// The second member, which refuse reports as where an error lies, is left default for words made
// from the page.
ProfileWord word(std::string text) {
    return {std::move(text), {}};
}

// The command must equal the row's exactly, while fixed words compare by sameWord; extra arguments
// pass here and are counted in showStep.
bool matches(const Shape& shape, const ProfileStep& step) {
    if (step.command.text != shape.command || step.arguments.size() < shape.fixed.size()) return false;
    for (std::size_t i = 0; i < shape.fixed.size(); ++i)
        if (!sameWord(step.arguments[i].text, shape.fixed[i])) return false;
    return true;
}

// The first matching row in table order, or null when no row has this command and fixed words.
const Shape* shapeOf(const ProfileStep& step) {
    const auto& table = shapes();
    const auto found = std::ranges::find_if(table, [&](const Shape& shape) { return matches(shape, step); });
    return found == table.end() ? nullptr : &*found;
}

// Joins words with bars for error messages; e.g. {a, b, c} gives a|b|c.
std::string wordList(const std::vector<std::string_view>& words) {
    std::string list;
    for (const auto entry : words) list += (list.empty() ? "" : "|") + std::string{entry};
    return list;
}

// The error carries the word's recorded place, so the caller can point at the offending word.
std::unexpected<ProfileError> refuse(const ProfileWord& at, std::string message) {
    return std::unexpected(ProfileError{at.at, std::move(message)});
}

// Whether an option of `step` checks `radio`.
bool checkedBy(const Shape& shape, const ProfileStep& step, std::string_view radio) {
    // True when some option of the step is named by a field whose checks is radio; e.g. a wifi
    // step with wpa or cipher checks wpaRadio.
    return std::ranges::any_of(step.options, [&](const ProfileOption& option) {
        return std::ranges::any_of(shape.fields, [&](const Field& field) {
            return field.option && option.name.text == field.option && field.checks && radio == field.checks;
        });
    });
}

// Every control the table names on a page.
std::vector<std::string> controlsOf(std::string_view pageName) {
    // Value controls plus every gating and checked radio button, with the MAC row's six parts by
    // name; names repeat where rows share radios (wpaRadio), which the map in controlValues
    // absorbs.
    std::vector<std::string> names;
    for (const auto& shape : shapes()) {
        if (shape.page != pageName) continue;
        if (shape.when) names.emplace_back(shape.when);
        for (const auto& field : shape.fields) {
            if (field.kind == Kind::Mac) {
                for (int part = 0; part < 6; ++part) names.push_back(macControl(part).toStdString());
            } else {
                names.emplace_back(field.control);
            }
            if (field.when) names.emplace_back(field.when);
            if (field.checks) names.emplace_back(field.checks);
            for (const char* radio : field.unless) names.emplace_back(radio);
        }
    }
    return names;
}

// Writes one captured value back in the form controlValues produces; a name that matches no
// control, or a control of another type, is ignored.
void restore(QWidget& page, const std::string& name, const QString& value) {
    QObject* object = page.findChild<QObject*>(QString::fromStdString(name));
    if (auto* list = qobject_cast<QComboBox*>(object)) {
        // The value is the index as text; text that is not a number gives index 0.
        list->setCurrentIndex(value.toInt());
    } else if (auto* button = qobject_cast<QAbstractButton*>(object)) {
        const bool checked = value == QLatin1String("1");
        // Already in the wanted state: no click, so no toggled signal reaches the page.
        if (button->isChecked() == checked) return;
        // Clicked as the operator would, so a page that follows its buttons
        // (the Ethernet page's IP and DHCP modes) does; a radio's exclusive
        // group clears the others.
        if (checked || (!button->autoExclusive() && !button->group())) {
            button->click();
            return;
        }
        // A radio group may open with none checked, which exclusivity would
        // not let come back.
        QButtonGroup* group = button->group();
        // Exclusivity is lifted only while this button is unchecked and then set back as it was,
        // so the group is left with none checked.
        const bool exclusive = group ? group->exclusive() : button->autoExclusive();
        if (group) group->setExclusive(false);
        button->setAutoExclusive(false);
        button->setChecked(false);
        if (group)
            group->setExclusive(exclusive);
        else
            button->setAutoExclusive(exclusive);
    } else if (auto* edit = qobject_cast<QLineEdit*>(object)) {
        edit->setText(value);
    } else if (auto* address = qobject_cast<IpAddressEdit*>(object)) {
        address->setAddress(value);
    }
}

// Checks `value` for `field` and, with `apply`, shows it.
std::expected<void, ProfileError> setField(QWidget& page, const Field& field, const ProfileWord& value,
                                           bool apply) {
    // Text and Address words are taken without a check here; with apply false nothing on the page
    // changes, so showStep can run this as a check alone.
    const std::string& text = value.text;
    switch (field.kind) {
        case Kind::List: {
            // Words compare by sameWord, and the match's position is the combo index; e.g. the
            // third word sets index 2.
            const auto found = std::ranges::find_if(
                field.words, [&](std::string_view word) { return sameWord(word, text); });
            if (found == field.words.end())
                return refuse(value, text + " is not one of " + wordList(field.words));
            if (apply)
                control<QComboBox>(page, field.control)
                    .setCurrentIndex(static_cast<int>(found - field.words.begin()));
            break;
        }
        case Kind::CodePage: {
            // The word is read as a code page, and the combo moves to that code page's position in
            // kCodePages.
            const auto codePage = codePageOfWord(text);
            if (!codePage)
                return refuse(value,
                              text + " is not one of the code-page values (kqtool code-pages lists them)");
            if (apply)
                control<QComboBox>(page, field.control)
                    .setCurrentIndex(choicePosition(kCodePages, *codePage));
            break;
        }
        case Kind::Flag:
        case Kind::NoFlag: {
            // Only true or false by sameWord is accepted; any other word is refused.
            const bool given = sameWord(text, "true");
            if (!given && !sameWord(text, "false")) return refuse(value, text + " is not one of true|false");
            // on is the control's state: for Flag it equals the word and for NoFlag it is the
            // opposite, e.g. no-drawer true unchecks drawerCheck.
            const bool on = given == (field.kind == Kind::Flag);
            // Set through restore, so a radio button among the flags (openRadio) is clicked and
            // its group clears the others.
            if (apply) restore(page, field.control, on ? QStringLiteral("1") : QStringLiteral("0"));
            break;
        }
        case Kind::Text:
            if (apply) control<QLineEdit>(page, field.control).setText(QString::fromStdString(text));
            break;
        case Kind::Address:
            if (apply) control<IpAddressEdit>(page, field.control).setAddress(QString::fromStdString(text));
            break;
        case Kind::Mac: {
            // The page's own check (hex, two digits each) applies at Set.
            const QStringList parts =
                QString::fromStdString(text).split(QRegularExpression(QStringLiteral("[:-]")));
            // Colons and hyphens both split, so AA-BB-CC-DD-EE-FF passes like the colon form; five
            // or seven parts are refused.
            if (parts.size() != 6) return refuse(value, text + " is not a MAC address: XX:XX:XX:XX:XX:XX");
            if (apply)
                for (int part = 0; part < 6; ++part)
                    page.findChild<QLineEdit*>(macControl(part))->setText(parts[part]);
            break;
        }
    }
    // A field that picks a mode checks its radio after setting its value; e.g. setting
    // wepTypeCombo checks wepRadio, so the page shows WEP chosen.
    if (apply && field.checks) restore(page, field.checks, QStringLiteral("1"));
    return {};
}

}  // namespace

// Rows come out in table order; a row is skipped when it is on another page, not saved, missing
// its needed text, or its when radio is off, e.g. the Ethernet page gives ip or dhcp by its
// checked radio, then duplex.
std::vector<ProfileStep> pageSteps(const QWidget& page) {
    const std::string name = page.objectName().toStdString();
    std::vector<ProfileStep> steps;
    for (const auto& shape : shapes()) {
        if (shape.page != name || !shape.saved || !anyText(page, shape)) continue;
        if (shape.when && !control<QAbstractButton>(page, shape.when).isChecked()) continue;
        ProfileStep step{word(shape.command), {}, {}};
        for (const auto fixed : shape.fixed) step.arguments.push_back(word(std::string{fixed}));
        // Option names already written; the first field in table order that yields a value wins,
        // and with wpaRadio checked only pskKeyEdit yields key, since wepKeyEdit is gated off.
        std::vector<std::string> taken;
        for (const auto& field : shape.fields) {
            auto value = wordOf(page, field);
            if (!value) continue;
            if (!field.option) {
                // Argument fields follow the fixed words in table order, the order showStep
                // assigns them back in.
                step.arguments.push_back(word(std::move(*value)));
            } else if (std::ranges::find(taken, field.option) == taken.end()) {
                // An option shown twice (the Wi-Fi key) counts where it is in use.
                taken.emplace_back(field.option);
                step.options.push_back({word(field.option), word(std::move(*value))});
            }
        }
        steps.push_back(std::move(step));
    }
    return steps;
}

// The page's object name for the step's row, or an empty name when no row matches.
std::string pageShowing(const ProfileStep& step) {
    const Shape* shape = shapeOf(step);
    return shape ? shape->page : "";
}

// showStep takes this capture as opening and resets a command's controls from it; controls that
// are not combos, buttons, line edits or address edits get no entry.
ControlValues controlValues(const QWidget& page) {
    ControlValues values;
    for (const auto& name : controlsOf(page.objectName().toStdString())) {
        QObject* object = page.findChild<QObject*>(QString::fromStdString(name));
        if (auto* list = qobject_cast<QComboBox*>(object)) {
            values[name] = QString::number(list->currentIndex());
        } else if (auto* button = qobject_cast<QAbstractButton*>(object)) {
            values[name] = button->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
        } else if (auto* edit = qobject_cast<QLineEdit*>(object)) {
            values[name] = edit->text();
        } else if (auto* address = qobject_cast<IpAddressEdit*>(object)) {
            values[name] = QString::fromStdString(dotted(*address));
        }
    }
    return values;
}

std::expected<void, ProfileError> showStep(QWidget& page, const ControlValues& opening,
                                           const ProfileStep& step, bool apply) {
    // A step whose row is on another page, or that matches no row, is refused at its command word.
    const Shape* shape = shapeOf(step);
    if (!shape || shape->page != page.objectName().toStdString())
        return refuse(step.command, step.command.text + " is not shown on this page");
    const std::string& command = step.command.text;

    // What the options and the argument stand for, checked before anything changes.
    std::vector<std::pair<const Field*, const ProfileWord*>> settings;
    // Each option must name a field of the row; an unknown option is refused at its name before
    // anything is set.
    for (const auto& option : step.options) {
        std::vector<const Field*> fields;
        for (const auto& field : shape->fields)
            if (field.option && option.name.text == field.option) fields.push_back(&field);
        if (fields.empty()) return refuse(option.name, command + ": unknown option " + option.name.text);
        // An option shown by two fields (the Wi-Fi key) goes to the one whose
        // radio button another option of the step checks, else to the last.
        const Field* chosen = fields.back();
        // E.g. a wifi step with wpa and key: pskKeyEdit's when is wpaRadio, which the wpa option
        // checks, so key goes there; without wpa or cipher it falls to wepKeyEdit, the last.
        for (const Field* field : fields)
            if (field->when && checkedBy(*shape, step, field->when)) chosen = field;
        settings.emplace_back(chosen, &option.value);
    }
    std::vector<const Field*> arguments;
    for (const auto& field : shape->fields)
        if (!field.option) arguments.push_back(&field);
    // The free argument count; shapeOf matched only if the step has at least the fixed words, so
    // the subtraction stays in range.
    const std::size_t given = step.arguments.size() - shape->fixed.size();
    if (given != arguments.size()) {
        // Points at the last argument, or the command when there are none; the count includes
        // fixed words, e.g. a blackmark row says it takes 2 arguments.
        const ProfileWord& at = step.arguments.empty() ? step.command : step.arguments.back();
        return refuse(at, command + " takes " + std::to_string(arguments.size() + shape->fixed.size()) +
                              " argument" + (arguments.size() + shape->fixed.size() == 1 ? "" : "s"));
    }
    // Arguments go to the row's argument fields in order, after the fixed words.
    for (std::size_t i = 0; i < arguments.size(); ++i)
        settings.emplace_back(arguments[i], &step.arguments[shape->fixed.size() + i]);

    if (apply) {
        // The command's controls start as the page opened, as kqtool starts
        // from the page's defaults.
        for (const auto& field : shape->fields) {
            // Only the six parts were captured, not the name macEdit, so each part is reset by its
            // own name.
            if (field.kind == Kind::Mac) {
                for (int part = 0; part < 6; ++part) {
                    const std::string name = macControl(part).toStdString();
                    if (opening.contains(name)) restore(page, name, opening.at(name));
                }
                continue;
            }
            // The value control and its gating and checking radios go back to their opening
            // values; a name absent from opening is left as it is.
            for (const char* name : {field.control, field.when, field.checks})
                if (name && opening.contains(name)) restore(page, name, opening.at(name));
        }
    }
    // With apply false this pass only checks; the first refused value is returned.
    for (const auto& [field, value] : settings)
        if (auto set = setField(page, *field, *value, apply); !set) return set;
    // A row gated by a radio, as ip and dhcp are, gets that radio checked last, so the page's mode
    // matches the step.
    if (apply && shape->when) restore(page, shape->when, QStringLiteral("1"));
    return {};
}

}  // namespace kq
