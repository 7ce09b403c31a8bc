// Every layout file the game ships, as paths under assets/, sorted.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport
{
inline std::vector<std::string> ShippedLayouts()
{
    const std::filesystem::path root = std::filesystem::path(KESTROVA_SOURCE_DIR) / "assets";
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        if (entry.is_regular_file() && entry.path().extension() == ".ccbi")
            files.push_back(std::filesystem::relative(entry.path(), root).generic_string());
    std::sort(files.begin(), files.end());
    return files;
}
} // namespace testsupport
