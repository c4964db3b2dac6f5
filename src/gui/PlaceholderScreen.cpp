#include "gui/PlaceholderScreen.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "base/Localization.h"

namespace qm {

PlaceholderScreen::PlaceholderScreen(AppContext& ctx, const QString& title, const QString& text) : Screen(ctx) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(28, 60, 28, 40);
  layout->setSpacing(14);
  auto* t = new QLabel(title, this);
  t->setProperty("role", "title");
  t->setObjectName(QStringLiteral("lbl_title"));
  auto* body = new QLabel(text, this);
  body->setWordWrap(true);
  body->setProperty("role", "secondary");
  detail_ = new QLabel(this);
  detail_->setWordWrap(true);
  detail_->setProperty("role", "secondary");
  layout->addWidget(t);
  layout->addWidget(body);
  layout->addWidget(detail_);
  layout->addStretch(1);
}

void PlaceholderScreen::viewWillAppear() {
  detail_->setText(Tr::L("Service") + QStringLiteral(": ") + ctx_.credentials.serviceBaseAddress());
}

}  // namespace qm
