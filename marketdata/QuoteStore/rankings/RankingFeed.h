#pragma once

// Rise speed, type and industry sorts, board lists, related securities.
