#pragma once

#include <QObject>

class QCamera;

// The camera's torch: on or off when the default camera has one; nothing on
// a machine without a camera.
class Torch : public QObject {
    Q_OBJECT
public:
    explicit Torch(QObject *parent = nullptr);

    void SetFlashlight(bool on);

private:
    QCamera *m_camera = nullptr;
};
