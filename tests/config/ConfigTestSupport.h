// Parsing helpers for the configuration tests.
#pragma once

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

struct JsonDeleter
{
    void operator()(cJSON* node) const { cJSON_Delete(node); }
};
using JsonPtr = std::unique_ptr<cJSON, JsonDeleter>;

// A parse failure is recorded without ending the test, so the caller still receives a null pointer
// and must allow for it.
inline JsonPtr ParseJson(const std::string& text)
{
    JsonPtr node(cJSON_Parse(text.c_str()));
    EXPECT_NE(node, nullptr) << "fixture does not parse: " << text;
    return node;
}
