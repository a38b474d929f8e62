// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/doublechoice.h"

namespace klossa {

namespace {

// The band between the upper rows' lowest slot (2862) and the lower rows' highest (3708), less
// the keyboard's frames about them; the right half runs from 4665 to 8320.
constexpr double kPanelLeft = 4950, kPanelTop = 2930, kPanelWidth = 3085, kPanelHeight = 710;
constexpr double kFace = 400, kGap = 97, kFacesTop = 3190;

}  // namespace

bool ChoiceShown(const Form1& form) {
  return form.View().choicedue && form.View().turn == 1 && form.View().winner == 0;
}

QRectF ChoicePanel() {
  return {kPanelLeft, kPanelTop, kPanelWidth, kPanelHeight};
}

QRectF ChoiceFace(int face) {
  const double row = 6 * kFace + 5 * kGap;
  const double left = kPanelLeft + (kPanelWidth - row) / 2 + (face - 1) * (kFace + kGap);
  return {left, kFacesTop, kFace, kFace};
}

int ChoiceFaceAt(QPointF twips) {
  for (int face = 1; face <= 6; ++face) {
    if (ChoiceFace(face).contains(twips)) return face;
  }
  return 0;
}

}  // namespace klossa
