#pragma once
// What the virtual printer remembers from the commands it received, kept as
// JSON sections ("base", "network", ...), so each decoder keeps its own part
// and the state file is this object as it stands.

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <filesystem>

namespace kq::sim {

class PrinterState {
public:
    QJsonObject section(const QString& name) const { return root_.value(name).toObject(); }
    void setSection(const QString& name, const QJsonObject& value) { root_.insert(name, value); }
    // Sets one key of a section, keeping the section's other keys.
    void setValue(const QString& sectionName, const QString& key, const QJsonValue& value);
    // Adds one to a counter of the "counters" section (pages printed, connections).
    void count(const QString& counter);

    const QJsonObject& toJson() const { return root_; }
    // Replaces `path` as a whole (write beside, then rename), so a reader
    // never sees half a file. False when it cannot be written.
    bool writeTo(const std::filesystem::path& path) const;

private:
    QJsonObject root_;
};

}  // namespace kq::sim
