#pragma once

#include <QHBoxLayout>
#include <QPushButton>

namespace studio {

// The "OK" and "Cancel" of a tool's tab, at the right of a row; they send
// the tab's okClicked and cancelClicked.
enum class DefaultButton { None, Ok };
template <class Tab>
QHBoxLayout *okCancelRow(Tab *tab, DefaultButton defaultButton = DefaultButton::None) {
    auto *row = new QHBoxLayout;
    auto *ok = new QPushButton(QStringLiteral("OK"));
    auto *cancel = new QPushButton(QStringLiteral("Cancel"));
    ok->setDefault(defaultButton == DefaultButton::Ok);
    QObject::connect(ok, &QPushButton::clicked, tab, &Tab::okClicked);
    QObject::connect(cancel, &QPushButton::clicked, tab, &Tab::cancelClicked);
    row->addStretch(1);
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

} // namespace studio
