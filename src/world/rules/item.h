// One item: a resource with the charges, wear and flags of this very piece.
#pragma once

class CItem {};
