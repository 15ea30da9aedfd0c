#pragma once
// A profile as read from its file: which printers it is meant for and the
// settings commands to send, in order, each with its arguments as written
// and where they were written, so a refusal can point at the spot.

#include <string>
#include <vector>

namespace kq {

// 1-based, as editors count; 0 when not known.
struct SourcePosition {
    int line = 0;
    int column = 0;
};

// A scalar as written (numbers keep their form: "0xFF" stays "0xFF").
struct ProfileWord {
    std::string text;
    SourcePosition at;
};

// `name: value` in a command's map: the option without its dashes.
struct ProfileOption {
    ProfileWord name;
    ProfileWord value;
};

struct ProfileStep {
    ProfileWord command;
    std::vector<ProfileWord> arguments;  // a scalar, or a list of scalars
    std::vector<ProfileOption> options;  // a map, in file order
};

struct Profile {
    std::vector<ProfileWord> printers;
    std::vector<ProfileStep> steps;
};

struct ProfileError {
    SourcePosition at;
    std::string message;
};

}  // namespace kq
