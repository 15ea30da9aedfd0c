#include "sim/printer_state.h"

#include <QFile>
#include <QJsonDocument>
#include <QSaveFile>

namespace kq::sim {

void PrinterState::setValue(const QString& sectionName, const QString& key, const QJsonValue& value) {
    QJsonObject part = section(sectionName);
    part.insert(key, value);
    setSection(sectionName, part);
}

void PrinterState::count(const QString& counter) {
    const QJsonObject counters = section(QStringLiteral("counters"));
    setValue(QStringLiteral("counters"), counter, counters.value(counter).toInt() + 1);
}

bool PrinterState::writeTo(const std::filesystem::path& path) const {
    QSaveFile file(QString::fromStdString(path.string()));
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(QJsonDocument(root_).toJson(QJsonDocument::Indented));
    return file.commit();
}

}  // namespace kq::sim
