#pragma once

#include <QString>

#include <memory>

class QSerialPort;

// The one serial port scripts write to: made on the first open and kept,
// one port at a time. Lives on the thread that uses it (the main thread).
class SerialLine {
public:
    SerialLine();
    ~SerialLine();

    // 8 data bits, no parity, 1 stop bit, XON/XOFF flow control, DTR and RTS
    // on. False on any error.
    bool Com_Open(const QString &portName, int baudRate);
    // Each character as one byte (its low 8 bits); nothing before an open,
    // and the rest dropped at the first write error.
    void Com_Send(const QString &text);
    void Com_SendHEX(const QString &hexText);
    void Com_close();

private:
    void write(const QByteArray &bytes);

    std::unique_ptr<QSerialPort> SimComPort;
};
