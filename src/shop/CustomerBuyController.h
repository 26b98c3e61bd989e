#pragma once

#include "interaction/InteractionController.h"

// A customer's interaction with a station; it behaves as a plain interaction controller.
class CustomerBuyController : public InteractionController {};
