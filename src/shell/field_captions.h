#pragma once

#include <QLabel>
#include <QPointer>
#include <QRect>
#include <cstddef>
#include <vector>

namespace varnelle {

// The editor's field captions ("平台:", "账号:", "密码:", "备注:"). The label keeps its text as one
// string whose captions were once placed by runs of spaces; it draws each caption itself, right
// beside the box it names, so that they sit in place in any font and at any scale.
class FieldCaptions : public QLabel {
  Q_OBJECT

 public:
  FieldCaptions(const QString& text, QWidget* parent);

  // The boxes the captions name, in the order the captions stand in the text.
  void SetFields(std::vector<QWidget*> fields) { fields_.assign(fields.begin(), fields.end()); }

  // The captions: the text's words, in order.
  QStringList Captions() const;
  // Where caption i is drawn, in the label's coordinates: right against its box.
  QRect CaptionPlace(std::size_t i) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<QPointer<QWidget>> fields_;
};

}  // namespace varnelle
