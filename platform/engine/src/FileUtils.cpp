#include "kengine/FileUtils.h"

#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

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

bool FileUtils::getFileData(const std::string& filename, const char* /*mode*/, std::string& out) const
{
    if (filename.empty())
        return false;
    // Read whole in one go, into a text of the file's size: no stream buffer, no regrowth. An
    // empty `out` is read into directly, so a caller that reads file after file into one text
    // reuses its room; anything else is kept until the read has succeeded.
    const int fd = ::open(fullPathForFilename(filename).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    std::string scratch;
    std::string& data = out.empty() ? out : scratch;
    struct stat info;
    if (::fstat(fd, &info) == 0 && info.st_size > 0)
        data.resize(static_cast<std::size_t>(info.st_size));
    std::size_t size = 0;
    bool ok = true;
    while (true)
    {
        // Once the stated size is in, a small read finds the end; a file that grew since (or a
        // kernel file of no stated size) is read to its end all the same, in small pieces.
        const bool probing = size == data.size();
        char probe[4096];
        const ssize_t got =
            probing ? ::read(fd, probe, sizeof probe) : ::read(fd, &data[size], data.size() - size);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
        {
            ok = got == 0;
            break;
        }
        if (probing)
            data.append(probe, static_cast<std::size_t>(got));
        size += static_cast<std::size_t>(got);
    }
    ::close(fd);
    data.resize(ok ? size : 0);
    if (ok && &data != &out)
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
