#include "shell/message_dialog.h"

#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace varnelle {

namespace {

// Room left between the box and the screen's edges.
constexpr int kScreenMargin = 48;
// Lines wrap at about this width, as the system's message boxes do.
constexpr int kTextWidth = 480;

}  // namespace

MessageDialog::MessageDialog(const QString& caption, const QString& text,
                             const QString& object_name)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint),
      buttons_(new QDialogButtonBox(Qt::Horizontal, this)) {
  setObjectName(object_name);
  setWindowTitle(caption);
  setWindowModality(Qt::ApplicationModal);

  auto* label = new QLabel(text);
  label->setObjectName(QStringLiteral("消息文字"));
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);  // a path can be copied from it
  label->setMaximumWidth(kTextWidth);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("消息滚动区"));
  scroll->setWidget(label);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(scroll, 1);
  layout->addWidget(buttons_, 0);
  connect(buttons_, &QDialogButtonBox::clicked, this, [this](QAbstractButton* button) {
    chosen_ = static_cast<QPushButton*>(button);
    accept();
  });

  // As large as the text needs, never beyond the screen: the rest scrolls.
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect area = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 800, 600);
  const QSize limit(area.width() - 2 * kScreenMargin, area.height() - 2 * kScreenMargin);
  label->adjustSize();
  const int scroll_bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  const QSize wanted = label->sizeHint() + QSize(scroll_bar + 4, 4);
  scroll->setMinimumSize(std::min(wanted.width(), limit.width() - 40),
                         std::min(wanted.height(), limit.height() - 120));
  setMaximumSize(limit);
}

QPushButton* MessageDialog::AddButton(QDialogButtonBox::StandardButton button) {
  QPushButton* added = buttons_->addButton(button);
  added->setIcon(QIcon());  // plain buttons, as on the system's own message boxes
  return added;
}

QPushButton* MessageDialog::AddButton(const QString& text) {
  // One role for all, so that the buttons stand, and take the focus with Tab, in the order added.
  return buttons_->addButton(text, QDialogButtonBox::ActionRole);
}

void MessageDialog::SetDefaultButton(QPushButton* button) {
  button->setDefault(true);
  button->setFocus();
}

QPushButton* MessageDialog::Ask() {
  chosen_ = nullptr;
  adjustSize();
  exec();
  return chosen_;
}

void MessageDialog::reject() {
  chosen_ = escape_;
  QDialog::reject();
}

}  // namespace varnelle
