#include "SerialLine.h"

#include "HexText.h"

#include <QSerialPort>

SerialLine::SerialLine() = default;
SerialLine::~SerialLine() = default;

bool SerialLine::Com_Open(const QString &portName, int baudRate) {
    if (!SimComPort)
        SimComPort = std::make_unique<QSerialPort>();
    if (SimComPort->isOpen())
        SimComPort->close();
    SimComPort->setPortName(portName);
    if (!SimComPort->setBaudRate(baudRate) || !SimComPort->open(QIODevice::ReadWrite))
        return false;
    SimComPort->setDataBits(QSerialPort::Data8);
    SimComPort->setParity(QSerialPort::NoParity);
    SimComPort->setStopBits(QSerialPort::OneStop);
    SimComPort->setFlowControl(QSerialPort::SoftwareControl);
    SimComPort->setDataTerminalReady(true);
    SimComPort->setRequestToSend(true);
    return true;
}

void SerialLine::Com_Send(const QString &text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text)
        bytes.append(char(c.unicode() & 0xFF));
    write(bytes);
}

void SerialLine::Com_SendHEX(const QString &hexText) {
    write(net::HexStrToStr(hexText));
}

void SerialLine::Com_close() {
    if (SimComPort)
        SimComPort->close();
}

void SerialLine::write(const QByteArray &bytes) {
    if (!SimComPort || !SimComPort->isOpen())
        return;
    // The port buffers what it cannot write at once and drains it from the
    // event loop; a failed write drops the rest.
    SimComPort->write(bytes);
}
