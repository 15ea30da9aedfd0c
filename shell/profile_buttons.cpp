/*
 * Saves and loads kqtool profiles for the Set Printer dialog's pages. The constructor records each
 * page's control values and steps as the dialog opened. That record is the baseline for two jobs:
 * deciding which pages count as changed when saving, and resetting a page before a loaded step is
 * shown. Saving gathers steps page by page and writes them through QSaveFile. Loading parses the
 * file, matches each step to a page by object name, checks every step, and only then applies them.
 * Each failure goes to the notifier.
 */
#include "shell/profile_buttons.h"

#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QSaveFile>

#include "catalog/catalog.h"
#include "profiles/model/profile_reader.h"
#include "profiles/model/profile_writer.h"
#include "settings/views/printer_settings_dialog.h"
#include "widgets/page_helpers.h"

namespace kq {
namespace {

// The steps as text, to tell whether a page still shows what it opened with.
std::string stepsText(const std::vector<ProfileStep>& steps) {
    // Both the opening snapshot and the current state go through the same writer, so equal text
    // means equal steps.
    return profileText(Profile{{}, steps});
}

QString catalogText(MessageId id) {
    return QString::fromStdString(text(id));
}

}  // namespace

ProfileFileDialogs systemProfileFileDialogs() {
    return {
        .chooseSave = [](QWidget* parent) -> std::optional<ProfileFileChoice> {
            const QString changedPages = catalogText("PO_GSTR_PROFILE_CHANGED_PAGES");
            const QString allPages = catalogText("PO_GSTR_PROFILE_ALL_PAGES");
            QString chosenFilter = changedPages;
            const QString path = QFileDialog::getSaveFileName(
                parent, catalogText("PO_GSTR_PROFILE_SAVE"), QStringLiteral("profile.yaml"),
                changedPages + QStringLiteral(";;") + allPages, &chosenFilter);
            if (path.isEmpty()) return std::nullopt;
            // The changed-pages type is offered first and preselected. Only picking the all-pages
            // type sets allPages.
            return ProfileFileChoice{path, chosenFilter == allPages};
        },
        .chooseLoad = [](QWidget* parent) -> std::optional<QString> {
            const QString path = QFileDialog::getOpenFileName(parent, catalogText("PO_GSTR_PROFILE_LOAD"), {},
                                                              catalogText("PO_GSTR_PROFILE_FILES"));
            if (path.isEmpty()) return std::nullopt;
            return path;
        },
    };
}

ProfileButtons::ProfileButtons(PrinterSettingsDialog& dialog, Notifier& notifier, ProfileFileDialogs files)
    : QObject(&dialog), dialog_(dialog), notifier_(notifier), files_(std::move(files)) {
    for (QWidget* page : dialog_.pages()) {
        // Taken before any load touches a page. changed() compares against these, and showStep
        // starts each loaded step from them.
        opening_[page] = controlValues(*page);
        openingSteps_[page] = stepsText(pageSteps(*page));
    }
    auto* saveButton = new QPushButton(uiText("PO_GSTR_PROFILE_SAVE", "Save profile..."));
    saveButton->setObjectName("saveProfileButton");
    auto* loadButton = new QPushButton(uiText("PO_GSTR_PROFILE_LOAD", "Load profile..."));
    loadButton->setObjectName("loadProfileButton");
    // Enter in a page presses the page's own button, never these.
    for (QPushButton* button : {loadButton, saveButton}) button->setAutoDefault(false);
    dialog_.addActionButton(loadButton, u'L');
    dialog_.addActionButton(saveButton, u'S');
    connect(saveButton, &QPushButton::clicked, this, [this] {
        if (const auto choice = files_.chooseSave(&dialog_)) save(choice->path, choice->allPages);
    });
    connect(loadButton, &QPushButton::clicked, this, [this] {
        if (const auto path = files_.chooseLoad(&dialog_)) load(*path);
    });
}

bool ProfileButtons::changed(QWidget* page) const {
    // A page filled by a load counts as changed even if its steps now equal the opening ones, so
    // saving right after a load still includes it.
    return loaded_.contains(page) || stepsText(pageSteps(*page)) != openingSteps_.at(page);
}

bool ProfileButtons::save(const QString& path, bool allPages) {
    Profile profile;
    for (QWidget* page : dialog_.pages()) {
        if (!allPages && !changed(page)) continue;
        for (auto& step : pageSteps(*page)) profile.steps.push_back(std::move(step));
    }
    // Reached when no page changed (with allPages false), or when every page gave no steps. Either
    // way an error notice is shown instead of writing an empty profile.
    if (profile.steps.empty()) {
        notifier_.show({NoticeKind::Error, "PO_GSTR_PROFILE_NOTHING_CHANGED", {}});
        return false;
    }
    const std::string yaml =
        profileText(profile, "A printer profile: kqtool apply FILE --to TARGET sends it.");
    // Written beside the old file and renamed over it only when complete.
    // Unbuffered, and each write's count checked: a buffered QSaveFile
    // commits a file cut short by a full disk as if it were whole.
    QSaveFile file(path);
    bool saved = false;
    std::string reason;
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        const auto size = static_cast<qint64>(yaml.size());
        qint64 done = 0;
        // write() may accept fewer bytes than asked. For example, 100 bytes may go in as 60 and
        // then 40. The loop resumes at `done` and stops on 0 or -1.
        while (done < size) {
            const qint64 written = file.write(yaml.data() + done, size - done);
            if (written <= 0) break;
            done += written;
        }
        if (done != size) {
            reason = file.errorString().toStdString();
            // The error text is read before cancelling, so the reason is the write's own.
            file.cancelWriting();
        }
        // Both checks are needed: a cancelled write must not count as saved.
        saved = file.commit() && done == size;
        if (!saved && reason.empty()) reason = file.errorString().toStdString();
    } else {
        reason = file.errorString().toStdString();
    }
    if (!saved) {
        notifier_.show({NoticeKind::Error, "PO_GSTR_PROFILE_SAVE_FAIL", path.toStdString() + ": " + reason});
        return false;
    }
    return true;
}

bool ProfileButtons::load(const QString& path) {
    const std::string name = path.toStdString();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        notifier_.show(
            {NoticeKind::Error, "PO_GSTR_PROFILE_LOAD_FAIL", name + ": " + file.errorString().toStdString()});
        return false;
    }
    const auto profile = readProfile(file.readAll().toStdString());
    if (!profile) {
        notifier_.show(
            {NoticeKind::Error, "PO_GSTR_PROFILE_LOAD_FAIL", profileErrorText(name, profile.error())});
        return false;
    }

    std::map<std::string, QWidget*> pages;
    // Keys are object names, the same names pageShowing() returns.
    for (QWidget* page : dialog_.pages()) pages[page->objectName().toStdString()] = page;
    const auto pageFor = [&](const ProfileStep& step) -> QWidget* {
        const auto found = pages.find(pageShowing(step));
        return found == pages.end() ? nullptr : found->second;
    };
    // Every word checked before any page changes: a faulty profile changes nothing.
    std::string notShown;
    for (const auto& step : profile->steps) {
        QWidget* page = pageFor(step);
        if (!page) {
            notShown += (notShown.empty() ? "" : ", ") + step.command.text + " (line " +
                        std::to_string(step.command.at.line) + ")";
            continue;
        }
        // With apply false nothing changes yet, so one bad word stops the load before any page is
        // touched.
        if (auto checked = showStep(*page, opening_.at(page), step, false); !checked) {
            notifier_.show(
                {NoticeKind::Error, "PO_GSTR_PROFILE_LOAD_FAIL", profileErrorText(name, checked.error())});
            return false;
        }
    }
    for (const auto& step : profile->steps) {
        QWidget* page = pageFor(step);
        if (!page) continue;
        (void)showStep(*page, opening_.at(page), step, true);
        loaded_[page] = true;
        dialog_.markPageChanged(page);
    }
    // Shown after the pages are filled. The load still counts as done.
    if (!notShown.empty()) notifier_.show({NoticeKind::Error, "PO_GSTR_PROFILE_NOT_ON_PAGES", notShown});
    return true;
}

}  // namespace kq
