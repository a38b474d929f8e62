// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/learned.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/pips.h"
#include "engine/rulesdialog.h"

namespace klossa {

namespace {

// The Strategy menu lists Plakato before Gioul; the rules dialog's buttons the other way round.
constexpr std::array<int, kStrategies> kPresetOfStrategy = {0, 1, 2, 3, 4, 5, 7, 6};
constexpr std::array<const char*, kStrategies> kStrategyNames = {
    "Backgammon",         "Lindhaven Klossa", "Dutch Klossa", "Acey Deucey",
    "Russian Backgammon", "Couriersbak",      "Plakato",      "Gioul"};
// Presets 0 to 7 belong to the eight strategies; this one has no strategy of its own, so
// StrategyForRules tests it separately.
constexpr int kNackgammonPreset = 8;

// The preset is laid over the choices of default settings and written into a fresh RuleSettings,
// so the result depends on the preset number alone.
RuleSettings PresetRules(int preset) {
  RuleChoices choices = ChoicesFromSettings(RuleSettings{});
  ApplyPreset(preset, choices);
  RuleSettings rules;
  ApplyChoices(rules, choices);
  return rules;
}

// Where the inputs of each kind begin.
constexpr int kRowsAt = 0;                      // 2 sides x 24 rows x 4
// The blocks follow one another: rows take 0 to 191, boxes 192 to 199, pins 200 to 247, race 248
// and 249, rules 250 to 266. Trained weights are tied to these indexes, so a block moved or
// reordered makes them meaningless, and the assertion below notices only a changed total.
constexpr int kBoxesAt = kRowsAt + 2 * 24 * 4;  // 2 sides x (in-box, bar, out-box, pips)
constexpr int kPinsAt = kBoxesAt + 2 * 4;       // 2 sides x 24 rows
constexpr int kRaceAt = kPinsAt + 2 * 24;       // contact, the pip lead
constexpr int kRulesAt = kRaceAt + 2;
constexpr int kRuleInputs = 17;
static_assert(kRulesAt + kRuleInputs == Features::kInputs);

float Sigmoid(float x) {
  return 1.0f / (1.0f + std::exp(-x));
}

// Whether some stone of either side still has an opponent's stone ahead of it.
bool InContact(const Position& position) {
  // The human's hindmost stone against the computer's hindmost, both by place.
  int humanBack = 27, computerBack = 0;
  // The scan ends before place 26, the human's out-box, and the computer's ends before place 1, so
  // stones already home are ignored. A side with nothing left to move keeps its starting value, 27
  // or 0, which makes the comparison false.
  for (int p = 1; p <= 25; ++p) {
    if (position(p, 1) > 0) {
      humanBack = p;
      break;
    }
  }
  for (int p = 26; p >= 2; --p) {
    if (position(p, 2) > 0) {
      computerBack = p;
      break;
    }
  }
  return humanBack < computerBack;
}

void EncodeSide(const Position& position, int player, int side, float perStone,
                Features& features) {
  // Rows are counted from the player's own in-box, so d = 1 is place 2 for the human and place 25
  // for the computer, and one set of weights serves both. A stack of 5 gives 1, 1, 1 and (5 - 3) *
  // 0.25 = 0.5.
  for (int d = 1; d <= 24; ++d) {
    const int p = player == 1 ? 1 + d : 26 - d;
    const int n = position(p, player);
    if (n == 0) continue;
    const int at = kRowsAt + (side * 24 + d - 1) * 4;
    features.Add(at, 1.0f);
    if (n >= 2) features.Add(at + 1, 1.0f);
    if (n >= 3) features.Add(at + 2, 1.0f);
    if (n >= 4) features.Add(at + 3, static_cast<float>(n - 3) * 0.25f);
  }
  // Stones on the bar are also counted in the in-box, so they are subtracted there to give each
  // stone one input only.
  const int in = position(InBox(player), player);
  const int bar = position.bar(player);
  const int at = kBoxesAt + side * 4;
  features.Add(at, static_cast<float>(in - bar) * perStone);
  features.Add(at + 1, static_cast<float>(bar) * perStone);
  features.Add(at + 2, static_cast<float>(position(OutBox(player), player)) * perStone);
  features.Add(at + 3, static_cast<float>(PipCount(position, player)) * perStone / 25.0f);
}

// The order of the flags is part of the input layout. A rule's value 0 shows as all its flags
// being zero, and the nonzero VExtra values share one flag, so the network cannot tell those
// apart. Fifteen stones give 15 / 30 = 0.5.
void EncodeRules(const RuleSettings& r, Features& features) {
  const float flags[kRuleInputs] = {
      r.VRow == 1 ? 1.0f : 0.0f,   r.VOrder == 1 ? 1.0f : 0.0f,        r.VOrder == 2 ? 1.0f : 0.0f,
      r.VTrans == 1 ? 1.0f : 0.0f, r.VTrans == 2 ? 1.0f : 0.0f,        r.VTrik == 1 ? 1.0f : 0.0f,
      r.VTrik == 2 ? 1.0f : 0.0f,  r.VExtra != 0 ? 1.0f : 0.0f,        r.VField == 1 ? 1.0f : 0.0f,
      r.VField == 2 ? 1.0f : 0.0f, r.VOut == 1 ? 1.0f : 0.0f,          r.VSingle == 1 ? 1.0f : 0.0f,
      r.VStuck == 1 ? 1.0f : 0.0f, r.VEnd == 1 ? 1.0f : 0.0f,          r.VTake == 1 ? 1.0f : 0.0f,
      r.VIn == 1 ? 1.0f : 0.0f,    static_cast<float>(r.VNumb) / 30.0f};
  for (int i = 0; i < kRuleInputs; ++i) features.Add(kRulesAt + i, flags[i]);
}

}  // namespace

const char* StrategyName(int strategy) {
  if (strategy < 0 || strategy >= kStrategies) return "";
  return kStrategyNames[static_cast<std::size_t>(strategy)];
}

RuleSettings StrategyRules(int strategy) {
  if (strategy < 0 || strategy >= kStrategies) return RuleSettings{};
  return PresetRules(kPresetOfStrategy[static_cast<std::size_t>(strategy)]);
}

int StrategyForRules(const RuleSettings& rules) {
  for (int s = 0; s < kStrategies; ++s) {
    if (StrategyRules(s) == rules) return s;
  }
  return rules == PresetRules(kNackgammonPreset) ? 0 : -1;
}

void Encode(const Position& position, int player, const RuleSettings& rules, Features& features) {
  // Resetting the count is enough to reuse the object, since readers stop at it and ignore older
  // entries behind it.
  features.count = 0;
  int stones = 0;
  for (int p = 1; p <= 26; ++p) stones += position(p, player);
  // Both sides are scaled by the stone count of `player`; the lower limit of 1 avoids a division
  // by zero on an empty board.
  const float perStone = 1.0f / static_cast<float>(std::max(stones, 1));
  EncodeSide(position, player, 0, perStone, features);
  EncodeSide(position, Opponent(player), 1, perStone, features);
  for (int d = 1; d <= 24; ++d) {
    for (int side = 0; side < 2; ++side) {
      const int owner = side == 0 ? player : Opponent(player);
      const int p = owner == 1 ? 1 + d : 26 - d;
      if (position.pinned(p) == owner) features.Add(kPinsAt + side * 24 + d - 1, 1.0f);
    }
  }
  features.Add(kRaceAt, InContact(position) ? 1.0f : 0.0f);
  // Positive when the opponent has more pips to go. With 15 stones a lead of 30 gives 30 / 15 / 8
  // = 0.25.
  const int lead = PipCount(position, Opponent(player)) - PipCount(position, player);
  features.Add(kRaceAt + 1, static_cast<float>(lead) * perStone / 8.0f);
  EncodeRules(rules, features);
}

// The weights are sized from the clamped hidden_, which works because hidden_ is declared before
// weights_ and so is initialized first.
Network::Network(int hidden)
    : hidden_(std::clamp(hidden, 1, kMostHidden)), weights_(WeightCount(hidden_), 0.0f) {}

float Network::Evaluate(const Features& features) const {
  std::array<float, kMostHidden> hidden;
  return Evaluate(features, hidden);
}

// Needs a network made with a size, because a default one holds no weights to read. Only the first
// Hidden() entries of `h` are written. With 64 hidden units the first layer takes 267 * 64 = 17088
// weights, followed by 64 biases, 64 output weights and the output bias.
float Network::Evaluate(const Features& features, std::array<float, kMostHidden>& h) const {
  const std::size_t n = static_cast<std::size_t>(hidden_);
  const float* w = weights_.data();
  const float* bias = w + n * Features::kInputs;
  const float* out = bias + n;
  std::copy(bias, bias + n, h.begin());
  // Only the rows of nonzero inputs are added, so the cost follows features.count and not kInputs.
  for (int k = 0; k < features.count; ++k) {
    const float x = features.value[static_cast<std::size_t>(k)];
    const float* row = w + n * features.index[static_cast<std::size_t>(k)];
    for (std::size_t j = 0; j < n; ++j) h[j] += x * row[j];
  }
  float sum = out[n];
  for (std::size_t j = 0; j < n; ++j) {
    h[j] = Sigmoid(h[j]);
    sum += h[j] * out[j];
  }
  return Sigmoid(sum);
}

// Backpropagation for one position: the forward pass fills `h`, then the sigmoid's slope y * (1 -
// y) is carried back from the output to each layer. The result is the slope of the output itself,
// not of an error.
void Network::Gradient(const Features& features, std::vector<float>& gradient) const {
  std::array<float, kMostHidden> h;
  const float y = Evaluate(features, h);
  const std::size_t n = static_cast<std::size_t>(hidden_);
  // Rows of absent inputs are not visited below, so their zero gradient comes from this fill.
  gradient.assign(weights_.size(), 0.0f);
  const float dy = y * (1.0f - y);
  const float* out = weights_.data() + n * (Features::kInputs + 1);
  float* gBias = gradient.data() + n * Features::kInputs;
  float* gOut = gBias + n;
  gOut[n] = dy;
  std::array<float, kMostHidden> dh;
  for (std::size_t j = 0; j < n; ++j) {
    gOut[j] = dy * h[j];
    dh[j] = dy * out[j] * h[j] * (1.0f - h[j]);
    gBias[j] = dh[j];
  }
  for (int k = 0; k < features.count; ++k) {
    const float x = features.value[static_cast<std::size_t>(k)];
    float* row = gradient.data() + n * features.index[static_cast<std::size_t>(k)];
    // Assigning instead of adding relies on each input index occurring once in the features, as
    // Encode produces them.
    for (std::size_t j = 0; j < n; ++j) row[j] = x * dh[j];
  }
}

// Unequal weights matter: hidden units that start alike would get the same gradients and stay
// alike.
void Network::Randomize(std::uint64_t seed) {
  std::mt19937_64 rng(seed);
  std::uniform_real_distribution<float> small(-0.1f, 0.1f);
  for (float& w : weights_) w = small(rng);
}

}  // namespace klossa
