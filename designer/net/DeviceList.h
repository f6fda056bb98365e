#pragma once

#include "DeviceRecord.h"

#include <QHash>
#include <QList>

namespace studio {

// The controllers found, one row per MAC in the order first seen, and the
// last reply of each (`SimDEV_LIST`), which outlives the rows. Both are
// bounded: controllers are few, a flood of made-up records is not.
class DeviceList {
public:
    static constexpr int MaxRows = 1024;
    // A record is about a hundred characters; a longer reply is no record.
    static constexpr int MaxReplyLength = 4096;

    enum class Outcome { Added, Updated, Ignored, TooLong, Full };
    struct Result {
        Outcome outcome;
        // The row added or updated, -1 otherwise.
        int row = -1;
    };

    // `SearchVarnex_ADD`: a record with a MAC of six characters or more
    // updates its row or adds one.
    Result add(const QString &reply);

    int count() const { return m_rows.size(); }
    const DevIP_rec &at(int row) const { return m_rows.at(row); }
    // The stored reply of a MAC; empty when unknown.
    QString reply(const QString &mac) const { return m_replies.value(mac); }
    // The rows go; the replies stay.
    void clearRows();
    // MAC, current address, mode, name and port of each row, with a header.
    QString csv() const;

private:
    QList<DevIP_rec> m_rows;
    QHash<QString, int> m_rowOfMac;
    QHash<QString, QString> m_replies;
};

// The texts of a row: "名称:" + name + " (" + MAC + ")", the address line and the mode.
QString rowCaption(const DevIP_rec &record);
QString rowAddresses(const DevIP_rec &record);
QString rowMode(const DevIP_rec &record);

} // namespace studio
