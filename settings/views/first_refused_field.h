#pragma once
// Which field a builder refused, so the page can put the operator back into
// it. Builders check their fields in a fixed order and stop at the first bad
// one; starting from input the builder accepts, the fields take their typed
// texts one by one in that order, and the first that makes the builder
// refuse is the refused field.

#include <initializer_list>
#include <string>

namespace kq {

// The position in `fields` of the refused field, -1 when none of them is
// (the refusal is about something else).
template <class Input, class Build>
int firstRefusedField(const Input& typed, Input accepted, std::initializer_list<std::string Input::*> fields,
                      Build build) {
    int index = 0;
    for (std::string Input::*field : fields) {
        accepted.*field = typed.*field;
        if (!build(accepted)) return index;
        ++index;
    }
    return -1;
}

}  // namespace kq
