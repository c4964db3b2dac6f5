#include "platform/linux/LinuxPushChannel.h"

#include <QRandomGenerator>

namespace qm {

void LinuxPushChannel::registerForRemoteNotifications() {
  QByteArray token;
  if (auto kept = secrets_.get(QString::fromLatin1(kTokenKey))) {
    token = QByteArray::fromHex(kept->toLatin1());
  }
  if (token.size() != 32) {
    quint32 words[8];
    QRandomGenerator::system()->fillRange(words);
    token = QByteArray(reinterpret_cast<const char*>(words), sizeof words);
    secrets_.set(QString::fromLatin1(kTokenKey), QString::fromLatin1(token.toHex()));
  }
  // Delivered later, on the main queue, like the platform's answer.
  scheduler_.post([this, token] {
    if (onToken) onToken(token);
  });
}

}  // namespace qm
