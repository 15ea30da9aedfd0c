/*
 * Keeps named sections of key to JSON value in std::map and builds QJsonObjects from them only
 * when asked. toJson() joins the sections with the logos, and writeTo() saves that JSON atomically
 * along with the logo pictures.
 */
#include "sim/printer_state.h"

#include <QFile>
#include <QJsonDocument>
#include <QSaveFile>

namespace kq::sim {

QJsonObject PrinterState::section(const QString& name) const {
    QJsonObject object;
    if (const auto found = sections_.find(name); found != sections_.end())
        for (const auto& [key, value] : found->second) object.insert(key, value);
    return object;
}

void PrinterState::setSection(const QString& name, const QJsonObject& value) {
    Section& part = sections_[name];
    // Keys absent from the new value are removed, not kept.
    part.clear();
    for (auto it = value.begin(); it != value.end(); ++it) part[it.key()] = it.value();
}

void PrinterState::count(const QString& counter) {
    QJsonValue& value = sections_[QStringLiteral("counters")][counter];
    // A missing counter is first created as null; toInt() on null gives 0, so the first count
    // stores 1.
    value = value.toInt() + 1;
}

QJsonObject PrinterState::toJson() const {
    QJsonObject root;
    for (const auto& [name, part] : sections_) root.insert(name, section(name));
    // "logos" appears only while logos are stored or a definition is still expected.
    if (logos_.count() > 0 || logos_.expectingMore()) root.insert("logos", logos_.toJson());
    return root;
}

bool PrinterState::writeTo(const std::filesystem::path& path) const {
    QJsonObject root = toJson();
    // Replaced with the form logos_.toJson(path) gives when passed the state file's path.
    if (root.contains("logos")) root.insert("logos", logos_.toJson(path));
    QSaveFile file(QString::fromStdString(path.string()));
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(QJsonDocument(root).toJson(QJsonDocument::Indented));
    const bool pictures = logos_.writePictures(path);
    // The pictures are written before commit() renames the file into place, and both must succeed
    // for true.
    return file.commit() && pictures;
}

}  // namespace kq::sim
