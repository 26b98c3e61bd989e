#pragma once

// Makes the item stacks, collectibles, customers and the cashier known to scene files.
void RegisterShopComponents();
