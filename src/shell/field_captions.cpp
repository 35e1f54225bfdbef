/*
 * Splits the label's text on whitespace into captions and paints caption i right-aligned in the
 * strip from the label's left edge to field i, in place of QLabel's own painting.
 */
#include "shell/field_captions.h"

#include <QPainter>
#include <QRegularExpression>

namespace varnelle {

namespace {

// Room between a caption and its box.
constexpr int kGap = 2;

}  // namespace

FieldCaptions::FieldCaptions(const QString& text, QWidget* parent) : QLabel(text, parent) {}

QStringList FieldCaptions::Captions() const {
  return text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

QRect FieldCaptions::CaptionPlace(std::size_t i) const {
  // An index past the fields, or a field already destroyed (its QPointer reads null), gives an
  // empty rectangle.
  if (i >= fields_.size() || fields_[i] == nullptr) return QRect();
  const QWidget* field = fields_[i];
  // The field's origin goes through global coordinates, so the field need not be a child of this
  // label.
  const QRect box(mapFromGlobal(field->mapToGlobal(QPoint(0, 0))), field->size());
  // Level with a one-line box, with the first line of a taller one.
  const QFontMetrics metrics(font());
  // With 16-pixel lines, a 100-pixel box gives 20 and a 12-pixel box gives 16.
  const int height = std::max(std::min(box.height(), metrics.height() + 4), metrics.height());
  return QRect(0, box.top(), box.left() - kGap, height);
}

void FieldCaptions::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setFont(font());
  painter.setPen(palette().color(QPalette::WindowText));
  const QStringList captions = Captions();
  // Stops at the shorter list, so surplus captions or fields are not drawn.
  for (std::size_t i = 0; i < fields_.size() && i < static_cast<std::size_t>(captions.size());
       ++i) {
    painter.drawText(CaptionPlace(i), Qt::AlignRight | Qt::AlignVCenter | Qt::TextDontClip,
                     captions[static_cast<qsizetype>(i)]);
  }
}

}  // namespace varnelle
