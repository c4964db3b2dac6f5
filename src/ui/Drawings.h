#pragma once
// Pictures by name ("homeProfileIcon.png", "homeProfileIconOnline.png",
// "detailBack", "detailEdit", "detailExport", "detailArrowLeft",
// "detailArrowRight"): the application's image of that name when it has
// one, else the drawing that comes with the app, in the palette's colours.
// They are the detail screen's; other screens share its back arrow.
#include <QPixmap>
#include <QSize>
#include <QString>

namespace qm {

QPixmap detailImage(const QString& name, const QSize& size);

// `name` without its ".png" or ".svg".
QString imageBaseName(const QString& name);

}  // namespace qm
