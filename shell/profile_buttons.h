#pragma once
// "Save profile..." and "Load profile..." in the Set Printer dialog. Saving
// writes the values the settings pages show as a kqtool profile, of the pages
// changed since the dialog opened or of all of them (chosen by the save
// dialog's file type), through QSaveFile: a failed save leaves the file that
// was there. Loading fills the pages from a profile, all or nothing, and
// marks the pages it changed; commands no page shows are named, not loaded.

#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "connection/model/notifier.h"
#include "shell/page_profile.h"

namespace kq {

class PrinterSettingsDialog;

struct ProfileFileChoice {
    QString path;
    bool allPages = false;
};

// How the operator picks files; tests answer without a file dialog.
struct ProfileFileDialogs {
    std::function<std::optional<ProfileFileChoice>(QWidget* parent)> chooseSave;
    std::function<std::optional<QString>(QWidget* parent)> chooseLoad;
};

// QFileDialog, with the save dialog's file types choosing the pages.
ProfileFileDialogs systemProfileFileDialogs();

class ProfileButtons : public QObject {
    Q_OBJECT

public:
    // Adds both buttons to `dialog`, whose pages are as they opened.
    ProfileButtons(PrinterSettingsDialog& dialog, Notifier& notifier, ProfileFileDialogs files);

    // What the buttons do once a file is chosen; false when it failed (and
    // the notifier was told why).
    bool save(const QString& path, bool allPages);
    bool load(const QString& path);

private:
    bool changed(QWidget* page) const;

    PrinterSettingsDialog& dialog_;
    Notifier& notifier_;
    ProfileFileDialogs files_;
    // Each page's controls and steps as the dialog opened.
    std::map<QWidget*, ControlValues> opening_;
    std::map<QWidget*, std::string> openingSteps_;
    std::map<QWidget*, bool> loaded_;
};

}  // namespace kq
