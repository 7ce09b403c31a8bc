/*
 * Keeps GL programs under string keys and hands them out as borrowed pointers, with the cache
 * owning one reference to each entry. programForKey() fills an empty cache with the three built-in
 * programs, so a first lookup needs no setup call. A program takes its two sources, then its
 * attribute indexes, then link(), which succeeds when both sources are non-empty, then
 * updateUniforms().
 */
#include "kengine/ShaderCache.h"

#include <string_view>

namespace kengine
{
const char* const kShaderPositionTextureColor = "ShaderPositionTextureColor";
const char* const kShaderPositionColor = "ShaderPositionColor";
const char* const kShaderPositionTexture = "ShaderPositionTexture";

GLProgram* GLProgram::create(const std::string& vertexSource, const std::string& fragmentSource)
{
    GLProgram* program = new GLProgram();
    program->initWithVertexShaderByteArray(vertexSource.c_str(), fragmentSource.c_str());
    return createAutoreleased(program);
}

bool GLProgram::initWithVertexShaderByteArray(const char* vertexSource, const char* fragmentSource)
{
    m_vertexSource = vertexSource != nullptr ? vertexSource : "";
    m_fragmentSource = fragmentSource != nullptr ? fragmentSource : "";
    m_linked = false;
    return !m_vertexSource.empty() && !m_fragmentSource.empty();
}

void GLProgram::addAttribute(const std::string& name, unsigned int index)
{
    m_attributes[name] = index;
}

bool GLProgram::link()
{
    m_linked = !m_vertexSource.empty() && !m_fragmentSource.empty();
    return m_linked;
}

void GLProgram::reset()
{
    m_linked = false;
    m_uniformsUpdated = false;
}

ShaderCache::~ShaderCache()
{
    purge();
}

ShaderCache* ShaderCache::getInstance()
{
    static ShaderCache cache;
    return &cache;
}

void ShaderCache::loadDefaultShaders()
{
    for (const char* key : {kShaderPositionTextureColor, kShaderPositionColor, kShaderPositionTexture})
    {
        // A key that is already present is kept, so a program added earlier under a built-in key
        // survives and repeated calls create nothing twice.
        if (m_programs.count(key) != 0)
            continue;
        GLProgram* program = new GLProgram();
        program->initWithVertexShaderByteArray("engine vertex", "engine fragment");
        program->addAttribute("a_position", 0);
        program->addAttribute("a_color", 1);
        program->addAttribute("a_texCoord", 2);
        program->link();
        program->updateUniforms();
        // The reference from new becomes the cache's own, so there is no retain() here;
        // removeProgram() or purge() gives it back.
        m_programs[key] = program;
    }
}

void ShaderCache::reloadDefaultShaders()
{
    // Puts back any built-in program that was removed, because operator[] below would otherwise
    // insert a null pointer and reset() would be called on it.
    loadDefaultShaders();
    for (const char* key : {kShaderPositionTextureColor, kShaderPositionColor, kShaderPositionTexture})
    {
        GLProgram* program = m_programs[key];
        // The object is relinked in place rather than replaced, so pointers handed out earlier
        // stay valid.
        program->reset();
        program->link();
        program->updateUniforms();
    }
    ++m_reloads;
}

void ShaderCache::addProgram(GLProgram* program, const std::string& key)
{
    if (program == nullptr)
        return;
    // Retaining before the release below matters when the same program is added again under its
    // own key: its count might otherwise reach zero first.
    program->retain();
    auto it = m_programs.find(key);
    if (it != m_programs.end())
        it->second->release();
    m_programs[key] = program;
}

GLProgram* ShaderCache::programForKey(const std::string& key)
{
    return programForKey(key.c_str());
}

GLProgram* ShaderCache::programForKey(const char* key)
{
    if (m_programs.empty())
        loadDefaultShaders();
    // A null key is looked up as the empty string; an unknown key gives null.
    auto it = m_programs.find(std::string_view(key != nullptr ? key : ""));
    return it == m_programs.end() ? nullptr : it->second;
}

void ShaderCache::removeProgram(const std::string& key)
{
    auto it = m_programs.find(key);
    if (it == m_programs.end())
        return;
    it->second->release();
    m_programs.erase(it);
}

void ShaderCache::purge()
{
    for (auto& entry : m_programs)
        entry.second->release();
    m_programs.clear();
    m_reloads = 0;
}
} // namespace kengine
