// libkestrova.so is kestrova_core linked whole; this unit only gives the target a source.
