#pragma once
// A row of push buttons at the right of a form, each running one command of the form;
// captions are caption keys ("KEY$Default") that the form's caption translation fills.

#include <QHBoxLayout>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <utility>

inline QHBoxLayout* CommandButtonRow(QWidget* owner, std::initializer_list<std::pair<int, const char*>> commands,
                                     const std::function<void(int)>& run)
{
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (const auto& [id, caption] : commands) {
        auto* button = new QPushButton(QString::fromLatin1(caption), owner);
        button->setObjectName(QString::number(id));
        button->setAutoDefault(false);
        QObject::connect(button, &QPushButton::clicked, owner, [run, id = id] { run(id); });
        buttons->addWidget(button);
    }
    return buttons;
}
