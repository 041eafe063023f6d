#pragma once
// Every tag and animator parameter name the salon's components compare against, in one place so a
// renamed tag in the scenes has one spelling to follow.
#include <string_view>

class TagManager {
 public:
  TagManager() = delete;

  static constexpr std::string_view WALKING_BOOL_ANIM = "isWalking";
  static constexpr std::string_view ANIM_SPEED_FLOAT = "anim_speed";
  static constexpr std::string_view RUNNING_BOOL_ANIM = "isRunning";
  static constexpr std::string_view CARRYING_BOOL_ANIM = "isCarrying";
  static constexpr std::string_view WORKING_BOOL_ANIM = "isWorking";
  static constexpr std::string_view CUTTING_BOOL_ANIM = "isCutting";
  static constexpr std::string_view WASHING_BOOL_ANIM = "isWashing";
  static constexpr std::string_view TRIMING_BOOL_ANIM = "isTriming";
  static constexpr std::string_view IDLE_BOOL_ANIM = "isIdle";

  static constexpr std::string_view PLAYER_TAG = "Player";
  static constexpr std::string_view WORKER_TAG = "Worker";
  static constexpr std::string_view CUSTOMER_TAG = "Customer";
  static constexpr std::string_view CUSTOMER_DIRTY_TAG = "CustomerDirty";
  static constexpr std::string_view CUSTOMER_CLEAN_TAG = "CustomerClean";
};
