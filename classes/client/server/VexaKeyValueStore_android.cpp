#include "server/VexaKeyValueStore_android.h"

#include "kengine/FileUtils.h"

#include <android/log.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace
{
void LogSaveError(const char* what, const std::string& path, int error)
{
    __android_log_print(ANDROID_LOG_ERROR, "KVA",
                        "CVexaKeyValueStore_android::_SaveToFile - Error %s file %s:%s", what, path.c_str(),
                        std::strerror(error));
}

bool WriteAll(int fd, const std::string& content)
{
    const char* data = content.data();
    std::size_t left = content.size();
    while (left > 0)
    {
        ssize_t written = ::write(fd, data, left);
        if (written < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

std::string DirectoryOf(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A rename reaches the disk with its directory.
void SyncDirectoryOf(const std::string& path)
{
    int dir = ::open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0)
    {
        ::fsync(dir);
        ::close(dir);
    }
}
} // namespace

std::string CVexaKeyValueStore_android::_FullPath(const std::string& name)
{
    return kengine::FileUtils::getInstance()->getWritablePath() + name;
}

bool CVexaKeyValueStore_android::_LoadFromFile(const std::string& name, std::string& out)
{
    std::string data;
    if (!kengine::FileUtils::getInstance()->getFileData(_FullPath(name), "rb", data))
        return false;
    std::size_t end = data.find('\n');
    if (end != std::string::npos)
        data.resize(end);
    out.swap(data);
    return true;
}

bool CVexaKeyValueStore_android::_SaveToFile(const std::string& name, const std::string& content)
{
    const std::string path = _FullPath(name);
    const std::string temp = path + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
    {
        LogSaveError("opening", path, errno);
        return false;
    }
    bool ok = WriteAll(fd, content) && ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && ok)
    {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0)
    {
        ok = false;
        error = errno;
    }
    if (!ok)
    {
        LogSaveError("writing", path, error);
        ::unlink(temp.c_str());
        return false;
    }
    SyncDirectoryOf(path);
    return true;
}

bool CVexaKeyValueStore_android::_KeepBackup(const std::string& name, const std::string& backupName)
{
    const std::string path = _FullPath(name);
    const std::string backup = _FullPath(backupName);
    const std::string temp = backup + ".tmp";
    ::unlink(temp.c_str());
    if (::link(path.c_str(), temp.c_str()) != 0)
    {
        if (errno == ENOENT)
            return false;
        // A file system without hard links: copy the file instead.
        std::string data;
        if (!kengine::FileUtils::getInstance()->getFileData(path, "rb", data))
            return false;
        return _SaveToFile(backupName, data);
    }
    if (::rename(temp.c_str(), backup.c_str()) != 0)
    {
        ::unlink(temp.c_str());
        return false;
    }
    SyncDirectoryOf(backup);
    return true;
}

bool CVexaKeyValueStore_android::_MoveFile(const std::string& name, const std::string& newName)
{
    const std::string path = _FullPath(name);
    if (::rename(path.c_str(), _FullPath(newName).c_str()) != 0)
        return false;
    SyncDirectoryOf(path);
    return true;
}
