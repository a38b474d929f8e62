// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The weights file of one strategy. Every number is little-endian:
//
//   offset  size  what
//        0     8  magic "KLOSSAW\n"
//        8     4  version (1)
//       12     4  inputs (Features::kInputs)
//       16     4  hidden units (1..Network::kMostHidden)
//       20     4  strategy (0..7, the Strategy menu's order)
//       24     8  games of training behind the weights
//       32   4*W  the weights as IEEE 754 floats, in Network::Weights() order,
//                 W = hidden * (inputs + 2) + 1
//   32+4*W     4  CRC-32 (the zlib polynomial) of every byte before it
//
// A file that is missing, short, long, damaged or of another version is refused with words that
// say which, so that the game can tell the player and go on without the learned player.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/learned.h"

namespace klossa {

inline constexpr std::uint32_t kWeightsVersion = 1;

struct StrategyWeights {
  int strategy = 0;
  std::uint64_t games = 0;
  Network network;
};

std::uint32_t Crc32(const std::uint8_t* bytes, std::size_t size);

std::vector<std::uint8_t> WeightsBytes(const StrategyWeights& weights);

// The weights, or the reason the bytes are none (in `error`). `strategy` is what the file must
// have been trained for, or -1 for any.
std::optional<StrategyWeights> ReadWeights(const std::vector<std::uint8_t>& bytes, int strategy,
                                           std::string& error);

// The same for a file, and its writing (to a new file beside it, renamed over it when whole).
std::optional<StrategyWeights> LoadWeights(const std::string& path, int strategy,
                                           std::string& error);
bool SaveWeights(const std::string& path, const StrategyWeights& weights, std::string& error);

// The file name of a strategy's weights: "strategy0.klw" and so on.
std::string WeightsFileName(int strategy);

}  // namespace klossa
