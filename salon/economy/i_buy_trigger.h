#pragma once
// What a buy pad tells once its price is paid: the place it sells is bought.
class IBuyTrigger {
 public:
  virtual ~IBuyTrigger() = default;
  virtual void PlaceBought() = 0;
};
