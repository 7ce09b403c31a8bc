// The game's five effect shader programs, applied to a node (and its subtree on request), and
// any node rendered into a plain sprite.
#pragma once

#include <string>

namespace kengine
{
class Node;
class Sprite;
} // namespace kengine

class CShaderMgr
{
public:
    enum TShader
    {
        eShaderNone = 0,
        eShaderBW = 1,
        eShaderBurn = 2,
        eShaderBlur = 3,
        eShaderDesaturate = 4,
        eShaderFoil = 5,
    };

    static CShaderMgr* GetInstance() { return ms_pInstance; }

    CShaderMgr();
    virtual ~CShaderMgr();
    CShaderMgr(const CShaderMgr&) = delete;
    CShaderMgr& operator=(const CShaderMgr&) = delete;

    bool Init();
    void End();

    // The key in the engine's shader cache; empty for kind 0 and unknown kinds.
    static std::string GetKey(int kind);
    // The same as it is kept (no text made).
    static const char* KeyOf(int kind);
    // Reads both sources, links a program with the three attributes and caches it under the key.
    static void LoadProgram(const std::string& key, const std::string& vertexPath,
                            const std::string& fragmentPath);
    static void ApplyShader(kengine::Node* node, int kind, bool recursive);
    // A new (autoreleased) sprite showing the node as drawn now; null for a null node.
    kengine::Sprite* ConvertToSprite(kengine::Node* node);

    // True only while ConvertToSprite renders.
    bool IsConverting() const { return m_bConverting; }
    bool IsInitialised() const { return m_bInitialised; }

private:
    bool m_bConverting = false;
    bool m_bInitialised = false;

    static CShaderMgr* ms_pInstance;
};
