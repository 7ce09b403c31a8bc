// Shader programs (sources and attribute bindings kept, nothing compiled) and their cache by key.
#pragma once

#include "kengine/Object.h"

#include <functional>
#include <map>
#include <string>

namespace kengine
{
// Keys of the engine's own programs.
extern const char* const kShaderPositionTextureColor;
extern const char* const kShaderPositionColor;
extern const char* const kShaderPositionTexture;

class GLProgram : public Object
{
public:
    static GLProgram* create(const std::string& vertexSource, const std::string& fragmentSource);
    bool initWithVertexShaderByteArray(const char* vertexSource, const char* fragmentSource);
    void addAttribute(const std::string& name, unsigned int index);
    // Succeeds when both sources are present; a link does not check the sources further.
    bool link();
    void updateUniforms() { m_uniformsUpdated = true; }
    void use() {}
    void reset();

    const std::string& getVertexSource() const { return m_vertexSource; }
    const std::string& getFragmentSource() const { return m_fragmentSource; }
    const std::map<std::string, unsigned int>& getAttributes() const { return m_attributes; }
    bool isLinked() const { return m_linked; }
    bool areUniformsUpdated() const { return m_uniformsUpdated; }

private:
    std::string m_vertexSource;
    std::string m_fragmentSource;
    std::map<std::string, unsigned int> m_attributes;
    bool m_linked = false;
    bool m_uniformsUpdated = false;
};

class ShaderCache
{
public:
    static ShaderCache* getInstance();
    ~ShaderCache();

    // Creates the engine's own programs (on first use too).
    void loadDefaultShaders();
    // After a lost GL context: the engine's programs are built again.
    void reloadDefaultShaders();
    unsigned int getReloadCount() const { return m_reloads; }
    void addProgram(GLProgram* program, const std::string& key);
    // Null for an unknown key.
    GLProgram* programForKey(const std::string& key);
    // The same without making a text of the key (a frame may look programs up).
    GLProgram* programForKey(const char* key);
    void removeProgram(const std::string& key);
    void purge();

private:
    std::map<std::string, GLProgram*, std::less<>> m_programs;
    unsigned int m_reloads = 0;
};
} // namespace kengine
