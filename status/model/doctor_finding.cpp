/*
 * Turns findings into a line of text in the operator's language, or into a JSON object whose
 * verdict uses fixed names. It also reports whether any finding is a problem.
 */
#include "status/model/doctor_finding.h"

#include <algorithm>

#include "catalog/text_arguments.h"

namespace kq {
namespace {

// These untranslated names are the JSON values, so they stay the same in every language. An
// out-of-range value falls back to "note".
const char* verdictName(Verdict verdict) {
    switch (verdict) {
        case Verdict::Ok:
            return "ok";
        case Verdict::Problem:
            return "problem";
        case Verdict::Note:
            return "note";
    }
    return "note";
}

std::string verdictText(Verdict verdict) {
    switch (verdict) {
        case Verdict::Ok:
            return text("PO_GSTR_DOCTOR_OK");
        case Verdict::Problem:
            return text("PO_GSTR_DOCTOR_PROBLEM");
        case Verdict::Note:
            return text("PO_GSTR_DOCTOR_NOTE");
    }
    return {};
}

}  // namespace

std::string findingLine(const Finding& finding) {
    // Subject, translated verdict and text, joined by ": ".
    std::string line = finding.subject + ": " + verdictText(finding.verdict) + ": " + finding.text;
    // The fix goes in through a catalog entry that takes it as an argument, and only when it is
    // not empty.
    if (!finding.fix.empty()) line += " " + text("PO_GSTR_DOCTOR_FIX", {finding.fix});
    return line;
}

QJsonObject findingJson(const Finding& finding) {
    return QJsonObject{{"target", QString::fromStdString(finding.subject)},
                       {"verdict", QString::fromLatin1(verdictName(finding.verdict))},
                       {"finding", QString::fromStdString(finding.text)},
                       {"fix", QString::fromStdString(finding.fix)}};
}

bool anyProblem(const std::vector<Finding>& findings) {
    return std::ranges::any_of(findings, [](const Finding& f) { return f.verdict == Verdict::Problem; });
}

std::string findingsText(const std::vector<Finding>& findings) {
    std::string out;
    // Every line ends in a newline, the last one included; an empty list gives "".
    for (const auto& finding : findings) out += findingLine(finding) + "\n";
    return out;
}

}  // namespace kq
