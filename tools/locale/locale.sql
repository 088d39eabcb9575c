-- The viewer's texts in every language it offers. A text's key is its row's category and key
-- joined by "_"; each language code names a column.
CREATE TABLE locale (
  category TEXT NOT NULL,
  "key" TEXT NOT NULL,
  EN TEXT NOT NULL,
  DE TEXT NOT NULL
);

INSERT INTO locale (category, "key", EN, DE) VALUES
  -- The title display.
  ('GAME', 'TITLE', 'Quorvast', 'Quorvast'),
  -- The stage in a star's class text, as in "G2-V [Main Sequence]".
  ('SOLAR', 'MAINSEQUENCE', 'Main Sequence', 'Hauptreihe'),
  ('SOLAR', 'GIANT', 'Giant', 'Riese'),
  ('SOLAR', 'WHITEDWARF', 'White Dwarf', 'Weißer Zwerg'),
  -- The unit after a star's age.
  ('SOLAR', 'YEARS', 'Years', 'Jahre');
