#include "kengine/FileUtils.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace kengine
{
FileUtils* FileUtils::getInstance()
{
    static FileUtils instance;
    return &instance;
}

void FileUtils::setResourceRoot(const std::string& root) { m_resourceRoot = root.empty() ? "." : root; }

void FileUtils::setWritablePath(const std::string& path)
{
    m_writablePath = path.empty() ? "./" : path;
    if (m_writablePath.back() != '/')
        m_writablePath += '/';
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const
{
    if (!filename.empty() && filename[0] == '/')
        return filename;
    std::string root = m_resourceRoot;
    if (root.back() != '/')
        root += '/';
    if (!m_resourceDirectory.empty())
    {
        std::string candidate = root + m_resourceDirectory + "/" + filename;
        if (std::ifstream(candidate, std::ios::binary).good())
            return candidate;
    }
    return root + filename;
}

void FileUtils::setResourceDirectory(const std::string& directory)
{
    m_resourceDirectory = directory;
    while (!m_resourceDirectory.empty() && m_resourceDirectory.back() == '/')
        m_resourceDirectory.pop_back();
}

bool FileUtils::isFileExist(const std::string& filename) const
{
    std::ifstream in(fullPathForFilename(filename), std::ios::binary);
    return in.good();
}

bool FileUtils::getFileData(const std::string& filename, const char* mode, std::string& out) const
{
    if (filename.empty())
        return false;
    std::FILE* file = std::fopen(fullPathForFilename(filename).c_str(), mode != nullptr ? mode : "rb");
    if (file == nullptr)
        return false;
    std::string data;
    char buffer[16384];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof(buffer), file)) > 0)
        data.append(buffer, got);
    bool ok = std::ferror(file) == 0;
    std::fclose(file);
    if (ok)
        out.swap(data);
    return ok;
}

bool FileUtils::writeFile(const std::string& filename, const std::string& data) const
{
    std::string path = (!filename.empty() && filename[0] == '/') ? filename : m_writablePath + filename;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    return static_cast<bool>(out);
}
} // namespace kengine
