// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The learned evaluation: how likely the side to move is to win, read by a small network from the
// position as that side sees it and from the rules that change how the game is played. The
// network learns by playing itself (tools/train); the game only reads it.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/position.h"
#include "engine/settings.h"

namespace klossa {

// The strategies, in the Strategy menu's order, each trained for the rules of one preset.
inline constexpr int kStrategies = 8;
const char* StrategyName(int strategy);    // "Backgammon", "Lindhaven Klossa", ...
RuleSettings StrategyRules(int strategy);  // the preset's rules
// The strategy a rule set plays best with: the preset's equal to it (Nackgammon's is
// Backgammon's), else -1.
int StrategyForRules(const RuleSettings& rules);

// The network's inputs, most of them zero: only the others are kept.
struct Features {
  static constexpr int kInputs = 267;
  std::array<std::uint16_t, kInputs> index{};
  std::array<float, kInputs> value{};
  int count = 0;
  void Add(int i, float v) {
    if (v == 0.0f) return;
    index[static_cast<std::size_t>(count)] = static_cast<std::uint16_t>(i);
    value[static_cast<std::size_t>(count++)] = v;
  }
};

// The inputs for `player`, the side to move: each side's stones counted from its own in-box (one,
// two, three and the rest of a stack on each row), its in-box, bar and out-box, its pinned stones,
// the pips, whether the sides still meet, and the rules.
void Encode(const Position& position, int player, const RuleSettings& rules, Features& features);

class Network {
 public:
  static constexpr int kMostHidden = 64;
  Network() = default;
  explicit Network(int hidden);

  int Hidden() const { return hidden_; }
  // The chance the side to move wins. No allocation: the hidden layer lives on the stack.
  float Evaluate(const Features& features) const;
  // The same, with the hidden layer kept for the gradient.
  float Evaluate(const Features& features, std::array<float, kMostHidden>& hiddenOut) const;
  // The output's gradient by every weight, in the order of Weights().
  void Gradient(const Features& features, std::vector<float>& gradient) const;

  // input-major first layer (inputs x hidden), the hidden biases, the output weights, its bias.
  std::vector<float>& Weights() { return weights_; }
  const std::vector<float>& Weights() const { return weights_; }
  static std::size_t WeightCount(int hidden) {
    return static_cast<std::size_t>(hidden) * (Features::kInputs + 2) + 1;
  }
  // Small random weights from the seed: the start of a training.
  void Randomize(std::uint64_t seed);

 private:
  int hidden_ = 0;
  std::vector<float> weights_;
};

}  // namespace klossa
