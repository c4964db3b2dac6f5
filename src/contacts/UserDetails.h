#pragma once
// A contact handed to the screen that shows it (its `userDetails`).
#include <QMetaType>

#include "service/Records.h"

Q_DECLARE_METATYPE(qm::userList_Model)
