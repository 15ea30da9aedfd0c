#pragma once
// What the virtual printer remembers from the commands it received, kept as
// sections of JSON values ("base", "network", ...), so each decoder keeps its
// own part and the state file shows them as they stand.

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <filesystem>
#include <map>

#include "sim/stored_logos.h"

namespace kq::sim {

class PrinterState {
public:
    QJsonObject section(const QString& name) const;
    // Replaces a whole section.
    void setSection(const QString& name, const QJsonObject& value);
    // Sets one key of a section, keeping the section's other keys.
    void setValue(const QString& sectionName, const QString& key, const QJsonValue& value) {
        sections_[sectionName][key] = value;
    }
    // Adds one to a counter of the "counters" section (pages printed, deliveries).
    void count(const QString& counter);

    // The stored logos, kept as rasters; the JSON shows them as the section
    // "logos".
    StoredLogos& logos() { return logos_; }
    const StoredLogos& logos() const { return logos_; }

    QJsonObject toJson() const;
    // Replaces `path` as a whole (write beside, then rename), so a reader
    // never sees half a file, and writes the stored logos as pictures beside
    // it. False when something cannot be written.
    bool writeTo(const std::filesystem::path& path) const;

private:
    // Plain maps rather than QJsonObject: a QJsonObject that is changed over
    // and over keeps growing its storage, which made decoding long streams
    // crawl.
    using Section = std::map<QString, QJsonValue>;
    std::map<QString, Section> sections_;
    StoredLogos logos_;
};

}  // namespace kq::sim
