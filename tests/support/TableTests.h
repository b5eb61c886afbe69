#pragma once

// Helpers of the GoogleTest tables: a row's name for the test's name, and the message of the
// failure a step raises.

#include "platform/Exceptions.h"

#include <gtest/gtest.h>

#include <string>

// Names a parameterised case after its `name` column.
template <typename Case> std::string CaseName(const testing::TestParamInfo<Case>& row) {
    return row.param.name;
}

// The message of the Exception that the action raises, or "" when it raises none.
template <typename Action> std::string ThrownMessage(Action&& action) {
    try {
        action();
    } catch (const Exception& error) {
        return error.Message();
    }
    return {};
}
