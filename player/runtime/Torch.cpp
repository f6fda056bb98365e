/*
 * Opens the default camera on first use and keeps it; with no camera, or with a torch mode it
 * lacks, a call does nothing.
 */
#include "Torch.h"

#include <QCamera>
#include <QMediaDevices>

Torch::Torch(QObject *parent) : QObject(parent) {}

void Torch::SetFlashlight(bool on) {
    if (!m_camera) {
        const QCameraDevice device = QMediaDevices::defaultVideoInput();
        if (device.isNull())
            return;
        m_camera = new QCamera(device, this);
    }
    const QCamera::TorchMode mode = on ? QCamera::TorchOn : QCamera::TorchOff;
    if (m_camera->isTorchModeSupported(mode))
        m_camera->setTorchMode(mode);
}
