// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pictures of the manual, taken from the game itself: the window is put into one of a few
// scenes (a stone in mid-drag, a refused move, the computer's markers ...) by the same handlers
// a player's clicks run, and its picture is taken. The build makes them with
// `klossa --scene NAME --screenshot FILE`.

#include <QImage>
#include <string>
#include <vector>

namespace klossa {

class MainWindow;

// board, drag, refusal, computer, rules, themes
const std::vector<std::string>& SceneNames();
bool IsSceneName(const std::string& name);

// Stages the scene in a loaded, shown window that has not started a game yet, and returns its
// picture at the screen's pixel density. A null image, with the reason in error, when the game
// did not come to the scene (a seed whose throws do not allow it, say).
QImage StageScene(MainWindow& window, const std::string& scene, std::string& error);

}  // namespace klossa
