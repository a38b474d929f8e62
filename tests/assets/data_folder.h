// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>

namespace klossa::assets {

// The build's data folder, as given on the command line.
const std::filesystem::path& DataFolder();
void SetDataFolder(const std::filesystem::path& folder);

}  // namespace klossa::assets
