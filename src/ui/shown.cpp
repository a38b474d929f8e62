// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shown.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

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

// The parts a caption was filled with, when it was built from `pattern`.
bool PartsOf(const std::string& pattern, const std::string& caption, QStringList& parts) {
  static const QRegularExpression placeholder("%[1-9]");
  const QString source = QString::fromStdString(pattern);
  QString expression = "^";
  qsizetype at = 0;
  for (auto match = placeholder.globalMatch(source); match.hasNext();) {
    const QRegularExpressionMatch next = match.next();
    expression += QRegularExpression::escape(source.mid(at, next.capturedStart() - at));
    expression += "(.+?)";
    at = next.capturedEnd();
  }
  expression += QRegularExpression::escape(source.mid(at)) + "$";
  const QRegularExpressionMatch found =
      QRegularExpression(expression, QRegularExpression::DotMatchesEverythingOption)
          .match(QString::fromStdString(caption));
  if (!found.hasMatch()) return false;
  parts = found.capturedTexts().mid(1);
  return true;
}

}  // namespace

QString Words::tr(const char* source, const char* disambiguation, int n) {
  return QCoreApplication::translate(kWindowContext, source, disambiguation, n);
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
  if (const QString whole = Translation(english); !whole.isEmpty()) return whole;
  for (const char* pattern : kNamedCaptions) {
    QStringList parts;
    if (!PartsOf(pattern, english, parts)) continue;
    if (const QString sentence = Translation(pattern); !sentence.isEmpty()) {
      return WithParts(sentence, parts);
    }
  }
  return QString::fromStdString(english);
}

}  // namespace klossa
