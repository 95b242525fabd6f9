#pragma once
// The helicopter: it hovers with a slight sway of its position and rotation, and climbs straight up when it
// leaves.
#include "src/objects/BaseTransport.h"

namespace Client::Scripts {

class TransportHelicopter : public BaseTransport {
  ENGINE_COMPONENT(TransportHelicopter)

 public:
  // Starts the two endless sways.
  void OnFirstFrame() override;

 protected:
  // Stops both sways where they are and climbs 20 units over _driveDuration.
  void OnReadyToDrive() override;
};

}  // namespace Client::Scripts
