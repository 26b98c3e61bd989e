#pragma once

namespace platform::audio {

// Buzzes every connected gamepad that can rumble (and the phone, in a browser); strength 0 to 1.
void RumbleGamepads(float strength, float seconds);

}  // namespace platform::audio
