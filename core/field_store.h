#pragma once
// The table's state fields kept in memory, for tools and tests that run the
// game logic without a window.

#include <array>
#include <cstddef>
#include <string>

#include "core/table_fields.h"

namespace naipera::core {

class FieldStore final : public TableFields {
 public:
  // Starts with the texts of a freshly created table.
  FieldStore() {
    texts_.fill("0");
    texts_[indexOf(Field::PlayerHand)] = "";
    texts_[indexOf(Field::PlayerMoney)] = "100";
  }

  const std::string& text(Field field) const override { return texts_[indexOf(field)]; }
  void setText(Field field, const std::string& value) override { texts_[indexOf(field)] = value; }

 private:
  static constexpr std::size_t kFieldCount = static_cast<std::size_t>(Field::TextBet) + 1;
  static constexpr std::size_t indexOf(Field field) { return static_cast<std::size_t>(field); }

  std::array<std::string, kFieldCount> texts_;
};

}  // namespace naipera::core
