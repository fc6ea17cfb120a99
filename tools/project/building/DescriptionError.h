#pragma once

// The error a faulty building description raises: its text names the faulty place first
// ("storeys[0].rooms[2].polygon: the polygon is not simple").

#include <QString>
#include <stdexcept>

namespace Vrel::Glent::Tools::Building {

class DescriptionError : public std::runtime_error
{
public:
    explicit DescriptionError(const QString &text) : std::runtime_error(text.toStdString()) {}
};

} // namespace Vrel::Glent::Tools::Building
