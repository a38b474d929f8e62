// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shown.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QObject>
#include <QPointer>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/form1.h"

namespace klossa {

namespace {

// The core's text in the player's language, or nothing when there is no translation for it.
QString Translation(const std::string& english) {
  const QByteArray source = QByteArray::fromStdString(english);
  const QString written = QString::fromStdString(english);
  for (const char* context : kCoreContexts) {
    const QString translated = QCoreApplication::translate(context, source.constData());
    if (translated != written) return translated;
  }
  return {};
}

// The expression that finds the parts `pattern` was filled with.
QRegularExpression PatternExpression(const char* pattern) {
  static const QRegularExpression placeholder("%[1-9]");
  const QString source = QString::fromUtf8(pattern);
  QString expression = "^";
  qsizetype at = 0;
  for (auto match = placeholder.globalMatch(source); match.hasNext();) {
    const QRegularExpressionMatch next = match.next();
    expression += QRegularExpression::escape(source.mid(at, next.capturedStart() - at));
    expression += "(.+?)";
    at = next.capturedEnd();
  }
  expression += QRegularExpression::escape(source.mid(at)) + "$";
  return QRegularExpression(expression, QRegularExpression::DotMatchesEverythingOption);
}

// The parts a caption was filled with, when it was built from kNamedCaptions[index]. Every
// repaint shows captions, so each expression is made once.
bool PartsOf(std::size_t index, const QString& caption, QStringList& parts) {
  static const std::vector<QRegularExpression> expressions = [] {
    std::vector<QRegularExpression> made;
    for (const char* pattern : kNamedCaptions) made.push_back(PatternExpression(pattern));
    return made;
  }();
  const QRegularExpressionMatch found = expressions[index].match(caption);
  if (!found.hasMatch()) return false;
  parts = found.capturedTexts().mid(1);
  return true;
}

// What Shown answered for each caption since the translators last changed: every repaint shows
// the same few captions again, and matching one against the sentence patterns costs far more
// than looking it up. Installing or removing a translator sends the application a
// LanguageChange, which empties it; so does growing past a few hundred captions.
class ShownAnswers : public QObject {
 public:
  explicit ShownAnswers(QCoreApplication* app) : QObject(app) { app->installEventFilter(this); }
  std::unordered_map<std::string, QString> answers;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::LanguageChange) answers.clear();
    return QObject::eventFilter(watched, event);
  }
};

// The application's store of answers, made with it and gone with it; none without one.
std::unordered_map<std::string, QString>* Answers() {
  static QPointer<ShownAnswers> store;
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return nullptr;
  if (!store) store = new ShownAnswers(app);
  return &store->answers;
}

QString Answer(const std::string& english);

}  // namespace

QString Words::tr(const char* source, const char* disambiguation, int n) {
  return QCoreApplication::translate(kWindowContext, source, disambiguation, n);
}

int FittedPixelSize(QFont font, int size, const QString& text, double room, int smallest) {
  font.setPixelSize(size);
  const double wide = QFontMetricsF(font).horizontalAdvance(text);
  if (wide <= room) return size;
  return std::max(smallest, static_cast<int>(std::floor(size * room / wide)));
}

QString WithParts(const QString& text, const QStringList& parts) {
  QString result;
  result.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar next = i + 1 < text.size() ? text[i + 1] : QChar();
    const int number = next.digitValue();
    if (text[i] == '%' && number >= 1 && number <= parts.size()) {
      result += parts[number - 1];
      ++i;
    } else {
      result += text[i];
    }
  }
  return result;
}

QString Shown(const std::string& english) {
  if (english.empty()) return {};
  auto* answers = Answers();
  if (!answers) return Answer(english);
  if (const auto known = answers->find(english); known != answers->end()) return known->second;
  if (answers->size() >= 512) answers->clear();
  return answers->emplace(english, Answer(english)).first->second;
}

namespace {

QString Answer(const std::string& english) {
  if (const QString whole = Translation(english); !whole.isEmpty()) return whole;
  const QString caption = QString::fromStdString(english);
  for (std::size_t k = 0; k < std::size(kNamedCaptions); ++k) {
    // A pattern without a translation (every one, when the window speaks English) leaves the
    // caption as it is, whatever it matches.
    const QString sentence = Translation(kNamedCaptions[k]);
    if (sentence.isEmpty()) continue;
    QStringList parts;
    if (PartsOf(k, caption, parts)) return WithParts(sentence, parts);
  }
  return caption;
}

}  // namespace

}  // namespace klossa
