# Sources and tests of this area, relative to the library folder.
