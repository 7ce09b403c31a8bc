// Typed reading of design rows with the rules every design table follows: a missing scalar
// takes its default, a scalar of another JSON kind reads as the kind's neutral value, and an
// object or array that a class reads unconditionally must be present (reading from an absent
// one raises CVexaException and the reader gives defaults).
#pragma once

#include <cjson/cJSON.h>

#include <string>

class CDefArrayReader;

class CDefObjectReader
{
public:
    CDefObjectReader() = default;
    // A reader over a JSON object; a null or non-object node makes an empty reader.
    explicit CDefObjectReader(const cJSON* node);

    bool IsEmpty() const { return m_node == nullptr; }
    bool Has(const char* key) const;
    // The member when it is a JSON array (or object), else null; never raises.
    const cJSON* GetArrayNode(const char* key) const;
    const cJSON* GetObjectNode(const char* key) const;

    // Integer: the number truncated toward zero; true reads 1, any other kind 0.
    void LoadProperty(const char* key, int& out, int def) const;
    // Unsigned: as the integer rule, a negative number wrapping to 32 bits.
    void LoadProperty(const char* key, unsigned& out, unsigned def) const;
    // Real: the number; any other kind 0.
    void LoadProperty(const char* key, float& out, float def) const;
    void LoadProperty(const char* key, double& out, double def) const;
    // Boolean: true only for JSON true.
    void LoadProperty(const char* key, bool& out, bool def) const;
    // Text: the string; any other kind the default.
    void LoadProperty(const char* key, std::string& out, const std::string& def) const;

    // Readers on a member array or object; empty when it is missing or of another kind.
    CDefArrayReader LoadInnerArray(const char* key) const;
    CDefObjectReader LoadInnerObject(const char* key) const;

private:
    const cJSON* Member(const char* key, const char* operation) const;
    const cJSON* m_node = nullptr;
};

class CDefArrayReader
{
public:
    CDefArrayReader() = default;
    // A reader over a JSON array; a null or non-array node makes an empty reader.
    explicit CDefArrayReader(const cJSON* node);

    bool IsEmpty() const { return m_node == nullptr; }
    // Number of elements; on an empty reader raises and gives 0.
    int Length() const;

    // Elements: past the end the default; an element of the wrong kind raises and gives the
    // default (an integer element that is an array reads 0).
    void LoadElement(int index, int& out, int def) const;
    void LoadElement(int index, float& out, float def) const;
    void LoadElement(int index, bool& out, bool def) const;
    void LoadElement(int index, std::string& out, const std::string& def) const;

    CDefObjectReader LoadInnerObject(int index) const;
    CDefArrayReader LoadInnerArray(int index) const;

private:
    const cJSON* Element(int index, const char* operation) const;
    const cJSON* m_node = nullptr;
};
