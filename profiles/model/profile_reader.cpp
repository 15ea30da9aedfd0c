/*
 * Turns YAML text into a Profile, or into the first ProfileError met, with its place. readProfile
 * loads the text, turning yaml-cpp parse exceptions into errors, and hands the root to
 * readDocument. readDocument checks the top-level keys and sends each settings item through
 * readStep, which splits the item into a command and lets readArguments fill in its arguments or
 * options. Every check returns at once, so a profile is either read whole or refused at one spot.
 */
#include "profiles/model/profile_reader.h"

#include <yaml-cpp/yaml.h>

#include <set>

namespace kq {
namespace {

// yaml-cpp counts lines and columns from 0. A null mark becomes 0:0, which profileErrorText treats
// as an unknown place.
SourcePosition positionOf(const YAML::Mark& mark) {
    if (mark.is_null()) return {};
    return {mark.line + 1, mark.column + 1};
}

SourcePosition positionOf(const YAML::Node& node) {
    return positionOf(node.Mark());
}

std::unexpected<ProfileError> refuse(const YAML::Node& node, std::string message) {
    return std::unexpected(ProfileError{positionOf(node), std::move(message)});
}

// Maps, lists and null values are all refused here, since none of them is a scalar.
std::expected<ProfileWord, ProfileError> wordOf(const YAML::Node& node, const std::string& what) {
    if (!node.IsScalar()) return refuse(node, what + " must be a single value");
    return ProfileWord{node.Scalar(), positionOf(node)};
}

// A null value (`- self-test:`) has no place of its own: point at its key.
SourcePosition valuePosition(const YAML::Node& value, const YAML::Node& key) {
    const auto at = positionOf(value);
    return at.line == 0 ? positionOf(key) : at;
}

// A null value leaves the step bare, a scalar gives one argument, a list gives one argument per
// item, and anything else is read as a map of options. `key` is the fallback place when a scalar
// value has no mark of its own.
std::expected<void, ProfileError> readArguments(const YAML::Node& key, const YAML::Node& value,
                                                ProfileStep& step) {
    // Copied so it can prefix every message, giving for example `cut: each argument must be a
    // single value`.
    const std::string command = step.command.text;
    if (value.IsNull()) return {};
    if (value.IsScalar()) {
        step.arguments.push_back({value.Scalar(), valuePosition(value, key)});
        return {};
    }
    if (value.IsSequence()) {
        for (const auto& item : value) {
            auto word = wordOf(item, command + ": each argument");
            if (!word) return std::unexpected(word.error());
            step.arguments.push_back(std::move(*word));
        }
        return {};
    }
    // Option names already taken, so `{speed: 1, speed: 2}` is refused at the second key.
    std::set<std::string> seen;
    for (auto it = value.begin(); it != value.end(); ++it) {
        // Copies: the iterator hands out temporaries.
        const YAML::Node optionKey = it->first;
        const YAML::Node optionValue = it->second;
        auto name = wordOf(optionKey, command + ": an option name");
        if (!name) return std::unexpected(name.error());
        if (!seen.insert(name->text).second)
            return refuse(optionKey, command + ": option " + name->text + " given twice");
        // A null option value has no mark of its own, so the refusal points at its name.
        if (optionValue.IsNull())
            return refuse(optionKey, command + ": option " + name->text + " has no value");
        if (!optionValue.IsScalar())
            return refuse(optionValue, command + ": option " + name->text + " must be a single value");
        step.options.push_back({std::move(*name), {optionValue.Scalar(), positionOf(optionValue)}});
    }
    return {};
}

std::expected<ProfileStep, ProfileError> readStep(const YAML::Node& item) {
    constexpr const char* kShape = "a settings item is a command, or a map of one command to its arguments";
    ProfileStep step;
    if (item.IsScalar()) {
        step.command = {item.Scalar(), positionOf(item)};
        return step;
    }
    // Only a one-entry map is a step: `- cut: 1` passes, but `- {cut: 1, feed: 2}` is refused as a
    // whole.
    if (!item.IsMap() || item.size() != 1) return refuse(item, kShape);
    const YAML::Node key = item.begin()->first;
    const YAML::Node value = item.begin()->second;
    auto command = wordOf(key, "a command name");
    if (!command) return std::unexpected(command.error());
    step.command = std::move(*command);
    if (auto read = readArguments(key, value, step); !read) return std::unexpected(read.error());
    return step;
}

// Keys may come in either order, but each at most once. Settings is required and printers is
// optional; an empty settings list still counts as present.
std::expected<Profile, ProfileError> readDocument(const YAML::Node& root) {
    if (!root.IsMap()) return refuse(root, "a profile is a map with a settings list");
    Profile profile;
    bool hasSettings = false;
    std::set<std::string> seen;
    for (auto it = root.begin(); it != root.end(); ++it) {
        const YAML::Node keyNode = it->first;
        const YAML::Node value = it->second;
        auto key = wordOf(keyNode, "a key");
        if (!key) return std::unexpected(key.error());
        if (!seen.insert(key->text).second) return refuse(keyNode, key->text + " given twice");
        if (key->text == "printers") {
            if (!value.IsSequence()) return refuse(value, "printers must be a list of targets");
            for (const auto& target : value) {
                auto word = wordOf(target, "a printer");
                if (!word) return std::unexpected(word.error());
                profile.printers.push_back(std::move(*word));
            }
        } else if (key->text == "settings") {
            if (!value.IsSequence()) return refuse(value, "settings must be a list of commands");
            hasSettings = true;
            for (const auto& item : value) {
                auto step = readStep(item);
                if (!step) return std::unexpected(step.error());
                profile.steps.push_back(std::move(*step));
            }
        } else {
            return refuse(keyNode, "unknown key " + key->text + " (a profile has settings and printers)");
        }
    }
    if (!hasSettings) return refuse(root, "a profile needs a settings list");
    return profile;
}

}  // namespace

// yaml-cpp reports malformed text by throwing, and its exception carries the place and the
// parser's message.
std::expected<Profile, ProfileError> readProfile(std::string_view yamlText) {
    try {
        return readDocument(YAML::Load(std::string{yamlText}));
    } catch (const YAML::Exception& e) {
        return std::unexpected(ProfileError{positionOf(e.mark), e.msg});
    }
}

// For file p.yaml and an error at 3:5 this gives `p.yaml:3:5: message`; with an unknown place it
// gives `p.yaml: message`.
std::string profileErrorText(const std::string& file, const ProfileError& error) {
    std::string text = file;
    if (error.at.line > 0)
        text += ":" + std::to_string(error.at.line) + ":" + std::to_string(error.at.column);
    return text + ": " + error.message;
}

}  // namespace kq
