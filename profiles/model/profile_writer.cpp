/*
 * Renders a Profile as YAML text with yaml-cpp's emitter. The output is a top-level map holding a
 * printers list when there are printers, then a settings list in which writeStep writes each step.
 * A comment line goes before the emitted text when one is given.
 */
#include "profiles/model/profile_writer.h"

#include <yaml-cpp/yaml.h>

namespace kq {
namespace {

// Every word quoted: "0xFF", "on" and "007B" stay text in any YAML reader.
void writeWord(YAML::Emitter& out, const ProfileWord& word) {
    out << YAML::DoubleQuoted << word.text;
}

void writeStep(YAML::Emitter& out, const ProfileStep& step) {
    // A step with neither arguments nor options is written as a plain scalar, which readStep reads
    // back as a bare command.
    if (step.arguments.empty() && step.options.empty()) {
        out << step.command.text;
        return;
    }
    out << YAML::BeginMap << YAML::Key << step.command.text << YAML::Value;
    // The reader gives a step either arguments or options, never both, so options, when present,
    // are the whole value.
    if (!step.options.empty()) {
        out << YAML::Flow << YAML::BeginMap;
        for (const auto& option : step.options) {
            out << YAML::Key << option.name.text << YAML::Value;
            writeWord(out, option.value);
        }
        out << YAML::EndMap;
    } else if (step.arguments.size() == 1) {
        writeWord(out, step.arguments.front());
    } else {
        out << YAML::Flow << YAML::BeginSeq;
        for (const auto& argument : step.arguments) writeWord(out, argument);
        out << YAML::EndSeq;
    }
    out << YAML::EndMap;
}

}  // namespace

std::string profileText(const Profile& profile, const std::string& comment) {
    YAML::Emitter out;
    out << YAML::BeginMap;
    if (!profile.printers.empty()) {
        out << YAML::Key << "printers" << YAML::Value << YAML::BeginSeq;
        for (const auto& printer : profile.printers) out << printer.text;
        out << YAML::EndSeq;
    }
    out << YAML::Key << "settings" << YAML::Value << YAML::BeginSeq;
    for (const auto& step : profile.steps) writeStep(out, step);
    out << YAML::EndSeq << YAML::EndMap;
    return (comment.empty() ? "" : "# " + comment + "\n") + out.c_str() + "\n";
}

}  // namespace kq
