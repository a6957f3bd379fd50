# Sources and tests of this area (filled as the area is built).
