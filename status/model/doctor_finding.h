#pragma once
// One finding of the connection doctor: what it looked at, what it saw and,
// for a problem, the command that fixes it.

#include <QJsonObject>
#include <string>
#include <vector>

namespace kq {

enum class Verdict { Ok, Problem, Note };

struct Finding {
    std::string subject;  // the target, as --to writes it ("usb:/dev/usb/lp0")
    Verdict verdict = Verdict::Note;
    std::string text;  // in the operator's language
    std::string fix;   // a command to run, or empty

    friend bool operator==(const Finding&, const Finding&) = default;
};

// "usb:/dev/usb/lp0: problem: ... Fix: sudo usermod -aG lp alice, ..."
std::string findingLine(const Finding& finding);

// {"target", "verdict": "ok"|"problem"|"note", "finding", "fix"}.
QJsonObject findingJson(const Finding& finding);

bool anyProblem(const std::vector<Finding>& findings);

// The findings one under another, for the details of a message box.
std::string findingsText(const std::vector<Finding>& findings);

}  // namespace kq
